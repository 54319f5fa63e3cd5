// sound_play_test.cpp: the window's sound as a sound server really plays it: recorded from a null sink's monitor, it is
// the synthesizer's own samples for the game's cues, frame for frame, in stereo and in mono, at the volumes the keys set;
// where it is not, the block that differs is told by its loudness, pan and pitch. A server that goes away is told to the
// player, and the game plays on. Run by sound_server.sh.
#include <QFile>
#include <QTest>

#include <csignal>

#include <optional>
#include <vector>

#include "announcement.h"
#include "cue_input.h"
#include "form_fixture.h"
#include "game_sound.h"
#include "sound_output.h"
#include "spectrum.h"
#include "synth.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

using Samples = std::vector<std::int16_t>;
constexpr std::int64_t Block = sound::BlockFrames;

// The samples the window must have played: a synthesizer of the test's
// own, given each cue and setting at the frame where the window gave it.
class TReference {
public:
    void Cue(std::int64_t at, const sound::TCues& cues)
    {
        RenderTo(at);
        synth_.Cue(cues);
    }
    void Set(std::int64_t at, const sound::TSoundSettings& settings)
    {
        RenderTo(at);
        synth_.Set(settings);
    }
    void RenderTo(std::int64_t at)
    {
        const std::size_t from = samples_.size();
        samples_.resize(static_cast<std::size_t>(at) * 2);
        synth_.Render(std::span(samples_).subspan(from));
    }
    const Samples& Get() const { return samples_; }

private:
    sound::TSynth synth_;
    Samples samples_;
};

bool Silent(const Samples& s, std::size_t frame)
{
    return s[2 * frame] == 0 && s[2 * frame + 1] == 0;
}

// A window as a listener tells it: loudness, balance and the strongest pitch.
QString Heard(const Samples& s, std::size_t from)
{
    using namespace brellwin::testing;
    const auto left = Channel(s, 0, from, from + Block), right = Channel(s, 1, from, from + Block);
    const double l = Rms(left), r = Rms(right);
    std::vector<double> both(left.size());
    for (std::size_t i = 0; i < both.size(); ++i)
        both[i] = left[i] + right[i];
    const double pan = l + r > 0 ? (r * r - l * l) / (r * r + l * l) : 0;
    return QString("rms %1/%2, pan %3, peak %4 Hz")
        .arg(l, 0, 'f', 0)
        .arg(r, 0, 'f', 0)
        .arg(pan, 0, 'f', 3)
        .arg(both.size() > 2 ? PeakHz(Spectrum(both)) : 0, 0, 'f', 1);
}

// The capture against the reference, frame for frame from the first sound
// on. The server plays silence where the window fell behind and then goes
// on where it was: such gaps are counted, not failed. Its monitor begins to
// record a moment after the first sound: the reference is taken up where
// the capture's first sound is, within its first StartSlack frames.
struct TMatch {
    bool complete = false;
    QString fault;
    int gaps = 0;
    std::size_t missedAtStart = 0; // frames
};

constexpr std::size_t StartSlack = sound::SampleRate / 5;
constexpr std::size_t Overlap = 64; // frames that must agree to take up the reference

bool SameFrames(const Samples& a, std::size_t at, const Samples& b, std::size_t bt, std::size_t frames)
{
    return std::equal(a.begin() + std::ptrdiff_t(2 * at), a.begin() + std::ptrdiff_t(2 * (at + frames)),
                      b.begin() + std::ptrdiff_t(2 * bt));
}

TMatch Match(const Samples& capture, const Samples& reference)
{
    TMatch m;
    const std::size_t refFrames = reference.size() / 2, capFrames = capture.size() / 2;
    std::size_t q = 0, p = 0;
    while (q < refFrames && Silent(reference, q))
        ++q;
    std::size_t end = refFrames;
    while (end > q && Silent(reference, end - 1))
        --end;
    while (p < capFrames && Silent(capture, p))
        ++p;
    if (p + Overlap > capFrames)
        return m;
    const std::size_t first = q;
    while (q < first + StartSlack && q + Overlap <= end && !SameFrames(capture, p, reference, q, Overlap))
        ++q;
    if (q == first + StartSlack || q + Overlap > end) {
        m.fault = QString("the first sound recorded is not in the synthesizer's first %1 s: %2")
                      .arg(double(StartSlack) / sound::SampleRate)
                      .arg(p + Block <= capFrames ? Heard(capture, p) : QString("too short"));
        return m;
    }
    m.missedAtStart = q - first;
    while (q < end) {
        if (p >= capFrames)
            return m;
        if (Silent(reference, q) || Silent(capture, p)) {
            // A run of silence: as long in the capture, or longer by a gap.
            std::size_t r = q, c = p;
            while (r < end && Silent(reference, r))
                ++r;
            while (c < capFrames && Silent(capture, c))
                ++c;
            if (c >= capFrames)
                return m;
            if (c - p < r - q) {
                m.fault = QString("%1 frames of silence cut short at %2 s").arg(r - q).arg(double(q) / sound::SampleRate);
                return m;
            }
            m.gaps += c - p > r - q ? 1 : 0;
            q = r;
            p = c;
            continue;
        }
        if (capture[2 * p] != reference[2 * q] || capture[2 * p + 1] != reference[2 * q + 1]) {
            const std::size_t window = q / Block;
            const std::size_t shift = q - window * Block;
            m.fault = QString("block %1 (%2 s) differs at frame %3: the synthesizer's: %4; played: %5")
                          .arg(window)
                          .arg(double(window * Block) / sound::SampleRate)
                          .arg(shift)
                          .arg(Heard(reference, window * Block))
                          .arg(p >= shift && p - shift + Block <= capFrames ? Heard(capture, p - shift) : QString("cut short"));
            return m;
        }
        ++q;
        ++p;
    }
    m.complete = true;
    return m;
}

Samples Read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    Samples s(static_cast<std::size_t>(bytes.size() / 4) * 2);
    std::memcpy(s.data(), bytes.constData(), s.size() * sizeof(std::int16_t));
    return s;
}

} // namespace

class SoundPlayTest : public QObject {
    Q_OBJECT
private slots:
    void windowPlaysTheSynthesizersSamples()
    {
        const QString capturePath = qEnvironmentVariable("BRELLWIN_CAPTURE");
        QVERIFY2(!capturePath.isEmpty(), "run by sound_server.sh, which records the sound server's sink");
        FormFixture f(3141);
        TField* field = f.Field();
        auto* output = f.form->findChild<TSoundOutput*>("SoundOutput");
        auto* said = f.Field()->findChild<TAnnouncement*>("Announcement");
        TReference reference;
        sound::TSoundSettings settings;
        std::optional<sound::TCueInput> last;
        std::int64_t lastAt = -1;

        // Each tick or key once the output has made a block since the last,
        // so that each falls on a block of its own.
        auto nextBlock = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(output->FramesRendered() > lastAt, 5000);
            lastAt = output->FramesRendered();
        };
        auto ticks = [&](int n) {
            // After a failure, nothing more: the first says what went wrong.
            for (int i = 0; i < n && !QTest::currentTestFailed(); ++i) {
                nextBlock();
                const std::int64_t at = lastAt;
                f.Ticks(1);
                const sound::TCueInput now = CueInputOf(f.State());
                reference.Cue(at, sound::CuesOf(now, &*last));
                last = now;
            }
        };
        auto key = [&](Qt::Key k, const sound::TSoundSettings& changed, const QString& answer) {
            if (QTest::currentTestFailed())
                return;
            nextBlock();
            settings = changed;
            reference.Set(lastAt, settings);
            QTest::keyClick(field, k);
            QCOMPARE(said->text(), answer);
        };

        // The sound key: the voices placed from the game as it stands, then on.
        const sound::TCueInput now = CueInputOf(f.State());
        reference.Cue(0, sound::CuesOf(now, &now));
        last = now;
        settings.On = true;
        reference.Set(0, settings);
        QTest::keyClick(field, KeyOf(sound::SoundKey));
        QCOMPARE(said->text(), QString("Sound on"));
        QVERIFY(output->Open());
        lastAt = 0;

        ticks(12);
        QTest::keyClick(field, KeyOf(sound::CentreKey));
        ticks(12);
        // Ticks that raise are heard all the same: a lead sheep about to
        // run past the largest 6-byte real.
        const TSheep lead = f.State().Flock[1];
        Extended huge = 1;
        for (int i = 0; i < 126; ++i)
            huge = huge * 2;
        f.State().Flock[1].X = f.State().Flock[1].VX = Real48::Store(huge);
        ticks(3);
        QVERIFY(f.ErrorBox() != nullptr);
        f.State().Flock[1] = lead;
        f.ErrorBox()->close();
        QTest::keyPress(field, Qt::Key_Left);
        ticks(12);
        QTest::keyRelease(field, Qt::Key_Left);
        sound::TSoundSettings mono = settings;
        mono.Mono = true;
        key(KeyOf(sound::MonoKey), mono, "Mono");
        ticks(12);
        sound::TSoundSettings quieter = settings;
        quieter.Volume = sound::DefaultVolume - 1;
        key(Qt::Key_PageDown, quieter, QString("Volume %1 of 10").arg(quieter.Volume));
        quieter.Volume = sound::DefaultVolume - 2;
        key(Qt::Key_PageDown, quieter, QString("Volume %1 of 10").arg(quieter.Volume));
        ticks(8);
        sound::TSoundSettings stereo = settings;
        stereo.Mono = false;
        key(KeyOf(sound::MonoKey), stereo, "Stereo");
        ticks(8);
        sound::TSoundSettings off = settings;
        off.On = false;
        key(KeyOf(sound::SoundKey), off, QString("Sound off"));
        if (QTest::currentTestFailed())
            return;
        // The falling glide played out, the output closes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!output->Open(), 5000);
        reference.RenderTo(output->FramesRendered());

        TMatch m;
        QTRY_VERIFY_WITH_TIMEOUT((m = Match(Read(capturePath), reference.Get())).complete || !m.fault.isEmpty(), 15000);
        QVERIFY2(m.fault.isEmpty(), qPrintable(m.fault));
        qInfo("%lld frames played as rendered; the recording began %zu frames in, with %d gaps where the window fell behind",
              static_cast<long long>(output->FramesRendered()), m.missedAtStart, m.gaps);
    }

    // Last, as it ends the server: the sound goes off, the player is told,
    // and the game plays on in silence.
    void serverGoingAwayIsTold()
    {
        const int server = qEnvironmentVariableIntValue("BRELLWIN_SOUND_SERVER");
        QVERIFY2(server > 0, "run by sound_server.sh, which names its server");
        FormFixture f;
        auto* output = f.form->findChild<TSoundOutput*>("SoundOutput");
        auto* said = f.Field()->findChild<TAnnouncement*>("Announcement");
        QTest::keyClick(f.Field(), KeyOf(sound::SoundKey));
        QVERIFY(output->Open());
        QTRY_VERIFY_WITH_TIMEOUT(output->FramesRendered() > 4 * Block, 5000);
        QCOMPARE(::kill(server, SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!output->Open(), 10000);
        QCOMPARE(said->text(), QString("Sound is not available"));
        QVERIFY(!output->Settings().On);
        const std::int16_t before = f.State().TicksLeft;
        f.Ticks(5);
        QCOMPARE(f.State().TicksLeft, std::int16_t(before - 5));
        QCOMPARE(f.ErrorBoxes(), 0);
        QTest::keyClick(f.Field(), KeyOf(sound::SoundKey));
        QCOMPARE(said->text(), QString("Sound is not available"));
        QVERIFY(!output->Open());
    }
};

QTEST_MAIN(SoundPlayTest)
#include "sound_play_test.moc"
