// contract_test.cpp: Form1 draws what the game says: its canvas equals the picture rebuilt from the replay tool's transcript.
#include <QPushButton>
#include <QTest>

#include <sstream>
#include <string>

#include "canvas.h"
#include "form_fixture.h"
#include "runner.h"
#include "script.h"
#include "transcript.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

constexpr std::uint64_t Seed = 4711;

// The client area as the transcript's fill and pixel lines paint it, on the
// green the platform shows, kept across the sizes the transcript reports.
class TRebuilt {
public:
    TRebuilt() : canvas_(QSize(450, 350), clGreen) {}

    void Read(const std::string& transcript)
    {
        std::istringstream lines(transcript);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == ">") {
                in >> word;
                if (word == "client")
                    Resize(in);
            } else if (word == "clientsize") {
                Resize(in);
            } else if (word == "fill") {
                int l = 0, t = 0, r = 0, b = 0;
                in >> l >> t >> r >> b >> word;
                canvas_.Brush.Color = static_cast<TColor>(std::stoul(word, nullptr, 16));
                canvas_.FillRect(TRect{std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)});
            } else if (word == "pixel") {
                int x = 0, y = 0;
                in >> x >> y >> word;
                canvas_.SetPixel(x, y, static_cast<TColor>(std::stoul(word, nullptr, 16)));
            } else if (word == "caption") {
                caption_ = line.substr(8);
            }
        }
    }

    const QImage& Image() const { return canvas_.Image(); }
    const std::string& Caption() const { return caption_; }

private:
    void Resize(std::istringstream& in)
    {
        int w = 0, h = 0;
        in >> w >> h;
        canvas_.Resize(QSize(w, h));
    }

    TCanvas canvas_;
    std::string caption_;
};

// The same seed and events through the replay tool's window.
struct Replay {
    replay::Transcript out;
    replay::Runner runner{out, Seed};
    TRebuilt picture;

    bool created = false;

    // Goes on from the commands played so far; a script is checked whole,
    // and only its first command may create the window.
    void Play(const std::string& script)
    {
        const auto parsed = replay::ParseScript(created ? "create\n" + script : script);
        QVERIFY2(!parsed.error, parsed.error ? parsed.error->message.c_str() : "");
        for (std::size_t i = created ? 1 : 0; i < parsed.commands.size(); ++i)
            runner.Run(parsed.commands[i]);
        created = true;
        picture.Read(out.Take());
    }
};

bool SameState(const GameState& a, const GameState& b)
{
    for (int i = 1; i <= MaxSheep; ++i) {
        const TSheep& x = a.Flock[i];
        const TSheep& y = b.Flock[i];
        if (!(x.X == y.X && x.Y == y.Y && x.VX == y.VX && x.VY == y.VY && x.PX == y.PX && x.PY == y.PY && x.Box == y.Box))
            return false;
    }
    return a.FieldWidth == b.FieldWidth && a.FieldHeight == b.FieldHeight && a.TicksLeft == b.TicksLeft && a.Score == b.Score &&
           a.BestScore == b.BestScore && a.MaxSpeed == b.MaxSpeed;
}

} // namespace

class ContractTest : public QObject {
    Q_OBJECT
private slots:
    // Both windows start with a white brush and clip what lies outside the
    // client area, so that the desktop draws what a transcript says.
    void sameStartingBrushAndClipping()
    {
        replay::Transcript out;
        replay::TranscriptWindow transcript(out);
        transcript.FillRect(TRect{-3, -3, 2, 2});
        TCanvas canvas(QSize(10, 10), clGreen);
        canvas.FillRect(TRect{-3, -3, 2, 2});
        TRebuilt rebuilt;
        rebuilt.Read(out.Take());
        QCOMPARE(rebuilt.Image().pixel(1, 1), ToRgb(clWhite));
        QCOMPARE(canvas.Pixel(1, 1), clWhite);
        QCOMPARE(canvas.Pixel(2, 2), clGreen);
        QCOMPARE(rebuilt.Image().pixel(2, 2), ToRgb(clGreen));
    }

    void formDrawsWhatTheTranscriptSays()
    {
        FormFixture f(Seed);
        Replay r;
        const TCanvas& canvas = f.Field()->Canvas;
        auto same = [&](const char* when) {
            QCOMPARE(canvas.Image(), r.picture.Image());
            QVERIFY2(SameState(f.State(), r.runner.GetGame().State()), when);
        };

        r.Play("create\n");
        same("after creation");

        // Forced below the game's minimum: the game sets 200 by 200.
        f.form->setMinimumSize(0, 0);
        f.form->resize(150, 120 + f.form->menuWidget()->heightForWidth(150));
        r.Play("client 150 120\n");
        QTRY_COMPARE(f.Field()->size(), QSize(200, 200));
        QCOMPARE(canvas.Size(), QSize(200, 200));
        same("after a resize below the minimum");

        QTest::mouseMove(f.form->windowHandle(), f.Field()->mapTo(f.form.get(), QPoint(120, 90)));
        QTRY_COMPARE(f.State().MouseX, std::int16_t(120));
        f.Ticks(100);
        r.Play("mouse 120 90\ntick 100\n");
        same("after a hundred ticks");
        QCOMPARE(f.Status(), QString::fromStdString(r.picture.Caption()));

        // A 60-second game to its end, and the next one.
        f.Find("N60sec1")->trigger();
        f.Find("New1")->trigger();
        f.Ticks(1159);
        r.Play("time 1159\nnew\ntick 1159\n");
        QVERIFY(f.AboutBox()->isVisible());
        QVERIFY(r.runner.GetWindow().DialogVisible());
        same("at a game's end");
        QTest::mouseClick(f.Find<QPushButton>("OKButton"), Qt::LeftButton);
        r.Play("ok\n");
        same("after the dialog");
    }
};

QTEST_MAIN(ContractTest)
#include "contract_test.moc"
