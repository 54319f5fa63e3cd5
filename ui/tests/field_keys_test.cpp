// field_keys_test.cpp: the field's keys: the arrows and the centre key give the game the places the replay's mouse lines give it, the
// shepherd's mark is drawn over the picture and never in it, the description names the keys, and with no sound server the
// sound key is answered in words while the game plays on.
#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <sstream>
#include <string>

#include "announcement.h"
#include "field_keys.h"
#include "form_fixture.h"
#include "game_sound.h"
#include "runner.h"
#include "script.h"
#include "sound_design.h"
#include "sound_output.h"
#include "transcript.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

constexpr std::uint64_t Seed = 90210;

QPoint Shepherd(FormFixture& f)
{
    return QPoint(f.State().MouseX, f.State().MouseY);
}

// The regions the field is asked to repaint.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    QRegion Painted() const { return painted_; }
    void Clear() { painted_ = {}; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget_ && e->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QWidget* widget_;
    QRegion painted_;
};

// A key as the window system sends it; QTest's own also presses and lets
// go the modifier keys round it.
void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    QKeyEvent e(type, key, held);
    QApplication::sendEvent(w, &e);
}

void SendMove(QWidget* w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TAnnouncement* Announcement(FormFixture& f)
{
    return f.Field()->findChild<TAnnouncement*>("Announcement");
}

} // namespace

class FieldKeysTest : public QObject {
    Q_OBJECT
private slots:
    // The designed field: a step is (450 + 350) / 256 = 3 pixels, 9 with
    // Shift, and the centre point is (224, 174). Each place below is what
    // the keys must give, written as the replay script's mouse lines.
    void keysGiveTheGameTheMouseLinesPlaces()
    {
        FormFixture f(Seed);
        TField* field = f.Field();
        std::string script = "create\n";
        auto mouse = [&](int x, int y) {
            QCOMPARE(Shepherd(f), QPoint(x, y));
            script += "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
        };
        // A tick that moves the shepherd first.
        auto step = [&](int x, int y) {
            f.Ticks(1);
            mouse(x, y);
            script += "tick 1\n";
        };
        auto still = [&](int ticks) {
            const QPoint at = Shepherd(f);
            f.Ticks(ticks);
            QCOMPARE(Shepherd(f), at);
            script += "tick " + std::to_string(ticks) + "\n";
        };

        QTest::keyClick(field, KeyOf(sound::CentreKey));
        mouse(224, 174);
        QTest::keyPress(field, Qt::Key_Right);
        for (int x : {227, 230, 233})
            step(x, 174);
        SendKey(field, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        SendKey(field, QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        step(242, 183);
        SendKey(field, QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
        step(242, 192);
        SendKey(field, QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
        SendKey(field, QEvent::KeyRelease, Qt::Key_Shift);
        // Nothing held: the game is told nothing.
        still(5);
        // Pressed and let go between two ticks: one step all the same.
        QTest::keyClick(field, Qt::Key_Left);
        step(239, 192);
        // Opposite arrows cancel; Up stops on the field's top row.
        QTest::keyPress(field, Qt::Key_Up);
        QTest::keyPress(field, Qt::Key_Left);
        QTest::keyPress(field, Qt::Key_Right);
        for (int y = 189; y >= 0; y -= 3)
            step(239, y);
        still(1);
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right})
            QTest::keyRelease(field, k);
        // Held as the field loses the keyboard: pressed, it makes its step;
        // let go elsewhere, it stops.
        QTest::keyPress(field, Qt::Key_Down);
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &away);
        step(239, 3);
        still(2);
        QTest::keyClick(field, KeyOf(sound::CentreKey));
        mouse(224, 174);
        still(3);

        // The window's picture and status are the replay's, pixel for pixel.
        replay::Transcript transcript;
        replay::Runner runner(transcript, Seed);
        const auto parsed = replay::ParseScript(script);
        QVERIFY2(!parsed.error, parsed.error ? parsed.error->message.c_str() : "");
        runner.Run(parsed.commands);
        const GameState& r = runner.GetGame().State();
        QCOMPARE(QPoint(r.MouseX, r.MouseY), Shepherd(f));
        QCOMPARE(r.TicksLeft, f.State().TicksLeft);
        for (int i = 1; i <= MaxSheep; ++i) {
            QCOMPARE(f.State().Flock[i].PX, r.Flock[i].PX);
            QCOMPARE(f.State().Flock[i].PY, r.Flock[i].PY);
        }
        QCOMPARE(f.State().Score, r.Score);
    }

    // The mark is the field's, over the picture: the canvas under it is
    // the game's own, and moving it repaints only what it covered and covers.
    void markIsDrawnOverThePicture()
    {
        FormFixture f(Seed);
        TField* field = f.Field();
        QVERIFY(!field->Mark());
        TPaints paints(field);
        f.Ticks(1);
        QTest::keyClick(field, KeyOf(sound::CentreKey));
        QCOMPARE(field->Mark(), std::optional(QPoint(224, 174)));
        // On its ring, six pixels right of the shepherd: black on the
        // screen, the game's green in the picture.
        QTRY_COMPARE(field->grab().toImage().pixel(230, 174) | 0xFF000000u, qRgb(0, 0, 0));
        QCOMPARE(field->Canvas.Pixel(230, 174), clGreen);
        QCOMPARE(field->Canvas.Pixel(224, 174), clWhite);
        QCOMPARE(field->grab().toImage().pixel(224, 174) | 0xFF000000u, qRgb(255, 255, 255));

        QTest::keyPress(field, Qt::Key_Left);
        f.Ticks(1);
        QTest::keyRelease(field, Qt::Key_Left);
        QCOMPARE(field->Mark(), std::optional(QPoint(221, 174)));
        QTRY_COMPARE(field->grab().toImage().pixel(227, 174) | 0xFF000000u, qRgb(0, 0, 0));
        QCOMPARE(field->grab().toImage().pixel(230, 174) | 0xFF000000u, qRgb(0, 128, 0));
        // What the tick asked to repaint, painted now.
        field->repaint();
        QCoreApplication::processEvents();
        // Back to the centre: a move of the pointer changes nothing in the
        // picture, and only the two rings are painted again.
        paints.Clear();
        QTest::keyClick(field, KeyOf(sound::CentreKey));
        QTRY_VERIFY(!paints.Painted().isEmpty());
        QCOMPARE(paints.Painted(), QRegion(TField::MarkRect(QPoint(221, 174))) + TField::MarkRect(QPoint(224, 174)));

        // The mouse takes the shepherd back, and the mark goes.
        SendMove(field, QPoint(100, 90));
        QCOMPARE(Shepherd(f), QPoint(100, 90));
        QVERIFY(!field->Mark());
        QTRY_COMPARE(field->grab().toImage().pixel(230, 174) | 0xFF000000u, qRgb(0, 128, 0));
        // Qt repeats a resting pointer's place when a widget comes or goes
        // under it: that is no move, and the keyboard shepherd stays.
        QTest::keyClick(field, KeyOf(sound::CentreKey));
        SendMove(field, QPoint(100, 90));
        QCOMPARE(Shepherd(f), QPoint(224, 174));
        SendMove(field, QPoint(101, 90));
        QCOMPARE(Shepherd(f), QPoint(101, 90));
    }

    // A screen reader says the description as the field takes the focus.
    void descriptionNamesEveryKey()
    {
        FormFixture f;
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.Field());
        QVERIFY(field != nullptr);
        // Word for word what the page's field says too.
        QCOMPARE(field->text(QAccessible::Description),
                 QString("N turns on a sound that tells, from the shepherd, where the flock, the centre point and the lead "
                         "sheep are. The arrow keys move the shepherd, faster with Shift. J puts it on the centre point. "
                         "Page Up and Page Down change the volume. W switches between stereo and mono."));
        QCOMPARE(field->text(QAccessible::Name), QString("The field"));
    }

    // Run with no sound server: the sound key is answered, every time, and
    // the game goes on; no error box.
    void withoutSoundTheGamePlaysOn()
    {
        FormFixture f(Seed);
        TField* field = f.Field();
        auto* output = f.form->findChild<TSoundOutput*>("SoundOutput");
        TAnnouncement* said = Announcement(f);
        QVERIFY(said != nullptr && !said->isVisible());
        QAccessibleInterface* note = QAccessible::queryAccessibleInterface(said);
        QCOMPARE(note->role(), QAccessible::Notification);
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(field, KeyOf(sound::SoundKey));
            QVERIFY(said->isVisible());
            QCOMPARE(said->text(), QString("Sound is not available"));
            QCOMPARE(note->text(QAccessible::Name), QString("Sound is not available"));
            QVERIFY(!output->Open());
            QVERIFY(!output->Settings().On);
        }
        const std::int16_t before = f.State().TicksLeft;
        f.Ticks(20);
        QCOMPARE(f.State().TicksLeft, std::int16_t(before - 20));
        QCOMPARE(f.ErrorBoxes(), 0);
        QVERIFY(f.ErrorBox() == nullptr);
        // The settings still answer, for when the sound comes on.
        QTest::keyClick(field, Qt::Key_PageUp);
        QCOMPARE(said->text(), QString("Volume %1 of 10").arg(sound::DefaultVolume + 1));
        QTest::keyClick(field, KeyOf(sound::MonoKey));
        QCOMPARE(said->text(), QString("Mono"));
        QVERIFY(output->Settings().Mono);
        // The answer goes after a while.
        QTRY_VERIFY_WITH_TIMEOUT(!said->isVisible(), 3 * TAnnouncement::ShownMs);
    }

    // The keys are plain keys: with Ctrl or Alt they are left to others.
    void keysWithCtrlOrAltAreNotTheFields()
    {
        FormFixture f(Seed);
        TField* field = f.Field();
        SendMove(field, QPoint(50, 60));
        for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier}) {
            for (Qt::Key k :
                 {KeyOf(sound::CentreKey), KeyOf(sound::SoundKey), KeyOf(sound::MonoKey), Qt::Key_PageUp, Qt::Key_Right}) {
                QTest::keyPress(field, k, m);
                f.Ticks(1);
                QTest::keyRelease(field, k, m);
            }
        }
        QCOMPARE(Shepherd(f), QPoint(50, 60));
        QVERIFY(!Announcement(f)->isVisible());
    }
};

QTEST_MAIN(FieldKeysTest)
#include "field_keys_test.moc"
