// form_test.cpp: Form1 at start, its field, pointer, ticks, resizes, the end of a game and errors in handlers.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <string>

#include "about.h"
#include "errors.h"
#include "form_fixture.h"
#include "menu_item.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

void SendMove(QWidget* w, QPoint p, Qt::MouseButtons held)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void SendButton(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TColor ColourOf(int i, const GameState& s)
{
    if (i == 1)
        return s.TicksLeft + 1 >= 399 ? clWhite : clRed;
    return i % 2 != 0 ? clWhite : clYellow;
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsDesigned()
    {
        TApplication application;
        TForm1 form(application, 7);
        // On from creation, before the window is shown.
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->Interval(), 50);
        QCOMPARE(form.GameCore().State().FieldWidth, std::int16_t(450));
        QCOMPARE(form.GameCore().State().FieldHeight, std::int16_t(350));
        QVERIFY(!form.AboutBox->isVisible());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("Brellwin 1.1a"));
        QCOMPARE(form.Field->size(), QSize(450, 350));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
        QCOMPARE(form.Field->grab().toImage().pixel(225, 175) | 0xFF000000u, qRgb(0, 128, 0));
    }

    // The first tick comes from the event loop, with the window up.
    void timerTicksFromTheLoop()
    {
        FormFixture f;
        f.form->Timer1->start();
        QTRY_VERIFY_WITH_TIMEOUT(f.State().TicksLeft <= 2297, 3000);
        QVERIFY(QRegularExpression("^-?\\d+/-?\\d+ T:\\d+$").match(f.form->Score1->Caption()).hasMatch());
    }

    void statusCountsDown()
    {
        FormFixture f;
        f.Ticks(1);
        const GameState& s = f.State();
        const QString want = QString("%1/%2 T:120").arg(Round(s.Score)).arg(Round(s.BestScore));
        QCOMPARE(f.form->Score1->Caption(), want);
        f.Ticks(19);
        QVERIFY(f.form->Score1->Caption().endsWith(" T:119"));
    }

    // After a tick the canvas shows the centre point and the flock, and the
    // field paints the canvas.
    void canvasShowsTheTick()
    {
        FormFixture f;
        f.State().TicksLeft = 400;
        f.Ticks(3);
        const GameState& s = f.State();
        const TCanvas& canvas = f.form->Field->Canvas;
        // Sheep drawn later may cover earlier ones: check from the last back.
        QRegion covered;
        for (int i = s.SheepCount; i >= 1; --i) {
            const TRect& b = s.Flock[i].Box;
            QCOMPARE(b, (TRect{s.Flock[i].PX, s.Flock[i].PY, std::int16_t(s.Flock[i].PX + 4),
                               std::int16_t(s.Flock[i].PY + 4)}));
            const QRect square(b.Left, b.Top, 4, 4);
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    if (!covered.contains(QPoint(x, y)) && canvas.Image().rect().contains(x, y))
                        QCOMPARE(canvas.Pixel(x, y), ColourOf(i, s));
            covered += square;
        }
        QCOMPARE(ColourOf(1, s), clRed);
        if (!covered.contains(QPoint(s.CentreX, s.CentreY)))
            QCOMPARE(canvas.Pixel(s.CentreX, s.CentreY), clWhite);
        const QImage shown = f.form->Field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), canvas.Image().size());
        QCOMPARE(shown, canvas.Image());
    }

    // Every change of the field's size reaches the game, never below 200.
    void resizeReachesTheGame_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("field");
        QTest::newRow("larger") << QSize(600, 420) << QSize(600, 420);
        QTest::newRow("too narrow") << QSize(150, 300) << QSize(200, 300);
        QTest::newRow("too small") << QSize(100, 100) << QSize(200, 200);
    }
    void resizeReachesTheGame()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, field);
        FormFixture f;
        const QSize frame = f.form->size() - f.form->Field->size();
        f.form->resize(asked + frame);
        QTRY_COMPARE(f.form->Field->size().expandedTo(QSize(200, 200)), f.form->Field->size());
        QTRY_COMPARE(f.State().FieldWidth, std::int16_t(f.form->Field->width()));
        QCOMPARE(f.State().FieldHeight, std::int16_t(f.form->Field->height()));
        QCOMPARE(QSize(f.State().FieldWidth, f.State().FieldHeight), field);
        QCOMPARE(f.form->Field->Canvas.Size(), field);
    }

    // The game's own minimum: a client smaller than 200 is set to 200 at once.
    void gameEnlargesASmallField()
    {
        FormFixture f;
        f.form->SetClientWidth(120);
        f.form->FormResize();
        QCOMPARE(f.State().FieldWidth, std::int16_t(200));
        QCOMPARE(f.form->ClientWidth(), std::int16_t(200));
        QTRY_COMPARE(f.form->Field->width(), 200);
    }

    void pointerOverTheFieldReachesTheGame()
    {
        FormFixture f;
        QCOMPARE(f.State().MouseX, std::int16_t(0));
        QTest::mouseMove(f.form->Field, QPoint(30, 40));
        QTRY_COMPARE(f.State().MouseX, std::int16_t(30));
        QCOMPARE(f.State().MouseY, std::int16_t(40));
    }

    // Only a drag with the left button begun over the field goes on outside it.
    void dragOutsideTheField_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("outside");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("left, past the left edge") << int(Qt::LeftButton) << QPoint(-15, 20) << true;
        QTest::newRow("left, below") << int(Qt::LeftButton) << QPoint(100, 500) << true;
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(-15, 20) << false;
        QTest::newRow("none") << int(Qt::NoButton) << QPoint(-15, 20) << false;
    }
    void dragOutsideTheField()
    {
        QFETCH(int, button);
        QFETCH(QPoint, outside);
        QFETCH(bool, arrives);
        FormFixture f;
        TField* field = f.form->Field;
        const auto b = Qt::MouseButton(button);
        SendMove(field, QPoint(10, 10), Qt::NoButton);
        if (b != Qt::NoButton)
            SendButton(field, QEvent::MouseButtonPress, QPoint(10, 10), b);
        SendMove(field, outside, b);
        const QPoint want = arrives ? outside : QPoint(10, 10);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), want);
        if (b != Qt::NoButton)
            SendButton(field, QEvent::MouseButtonRelease, outside, b);
        // Released: outside moves count no more.
        SendMove(field, QPoint(-30, -30), Qt::NoButton);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), want);
    }

    void noPointerWhileTheDialogIsOpen()
    {
        FormFixture f;
        SendMove(f.form->Field, QPoint(50, 60), Qt::NoButton);
        f.form->About1->trigger();
        QVERIFY(f.form->AboutBox->isVisible());
        SendMove(f.form->Field, QPoint(70, 80), Qt::NoButton);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), QPoint(50, 60));
        QTest::keyClick(f.form->AboutBox, Qt::Key_Return);
        QVERIFY(!f.form->AboutBox->isVisible());
        SendMove(f.form->Field, QPoint(70, 80), Qt::NoButton);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), QPoint(70, 80));
    }

    // At T:0 the dialog reports the best score; OK starts the next game.
    void scoreDialogAtTheEndOfAGame()
    {
        FormFixture f;
        f.form->Timer1->start();
        f.form->N60sec1->trigger();
        f.State().TicksLeft = 2;
        f.Ticks(1);
        QVERIFY(!f.form->AboutBox->isVisible());
        f.Ticks(1);
        QVERIFY(f.form->AboutBox->isVisible());
        QVERIFY(!f.form->Timer1->isActive());
        const QString score = QString("Your score is %1").arg(Round(f.State().BestScore));
        QCOMPARE(f.form->AboutBox->Comment->text(), score);
        QVERIFY(f.form->Score1->Caption().endsWith(" T:0"));
        QTest::qWait(120);
        QCOMPARE(f.State().TicksLeft, std::int16_t(0));
        QTest::mouseClick(f.form->AboutBox->OKButton, Qt::LeftButton);
        QVERIFY(!f.form->AboutBox->isVisible());
        QCOMPARE(f.form->AboutBox->Comment->text(), QString());
        QVERIFY(f.form->Timer1->isActive());
        QCOMPARE(f.State().TicksLeft, std::int16_t(1159));
        QTRY_VERIFY(f.form->Score1->Caption().endsWith(" T:60"));
    }

    // One box at a time; the timer goes on; what the handler stored stays.
    void errorInATickIsReportedAndTheTimerGoesOn()
    {
        FormFixture f;
        // A lead sheep about to run past the largest 6-byte real.
        f.State().Flock[1].X = Real48::Store(1.5e38L);
        f.State().Flock[1].VX = Real48::Store(1.5e38L);
        f.form->Timer1->start();
        QTRY_VERIFY(f.ErrorBox() != nullptr);
        QMessageBox* box = f.ErrorBox();
        QCOMPARE(box->windowTitle(), QString("Brellwin"));
        QCOMPARE(box->text(), QString::fromStdString(MessageBoxText(EOverflow())));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QVERIFY(f.form->Timer1->isActive());
        // Later ticks fail again but stack no further boxes.
        QTest::qWait(300);
        QCOMPARE(f.ErrorBoxes(), 1);
        QVERIFY(f.form->Timer1->isActive());

        f.State().Flock[1].X = Real48::Store(100.0L);
        f.State().Flock[1].VX = Real48::Store(0.0L);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_COMPARE(f.ErrorBoxes(), 0);
        const std::int16_t ticks = f.State().TicksLeft;
        QTRY_VERIFY(f.State().TicksLeft < ticks);
        QVERIFY(f.ErrorBox() == nullptr);
    }

    void showingTheOpenDialogIsRefused()
    {
        FormFixture f;
        f.form->ShowDialogModal();
        QVERIFY(f.form->DialogVisible());
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, f.form->ShowDialogModal());
        f.form->AboutBox->accept();
        QVERIFY(!f.form->DialogVisible());
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
