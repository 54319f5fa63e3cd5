// form_test.cpp: Form1 at start, its field, pointer, ticks, sizes, keyboard, the end of a game and errors in handlers.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <utility>

#include "errors.h"
#include "form_fixture.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

void SendMove(QWidget* w, QPointF p, Qt::MouseButtons held)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void SendButton(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// 2^n, built by doubling.
Extended PowerOfTwo(int n)
{
    Extended v = 1;
    for (int i = 0; i < n; ++i)
        v = v * 2;
    return v;
}

QSize WindowFor(const TForm1& form, QSize field)
{
    return QSize(field.width(), field.height() + form.menuWidget()->heightForWidth(field.width()));
}

// What reaches a widget of the kinds asked for: each event's type, and each
// paint's region.
class TEventLog : public QObject {
public:
    TEventLog(QWidget* widget, QList<QEvent::Type> kinds) : kinds_(std::move(kinds)) { widget->installEventFilter(this); }

    QList<QEvent::Type> types;
    QRegion painted;

    void Clear()
    {
        types.clear();
        painted = QRegion();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (kinds_.contains(event->type()))
            types += event->type();
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QList<QEvent::Type> kinds_;
};

} // namespace

class FormTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsDesigned()
    {
        TApplication application;
        THelp help;
        TForm1 form(application, help, 7);
        auto* timer = form.findChild<QTimer*>("Timer1");
        // On from creation, before the window is shown.
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 50);
        QCOMPARE(form.GameCore().State().FieldWidth, std::int16_t(450));
        QCOMPARE(form.GameCore().State().FieldHeight, std::int16_t(350));
        QVERIFY(!form.findChild<TAboutBox*>("AboutBox")->isVisible());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("Brellwin 1.1a"));
        auto* field = form.findChild<TField*>("Field");
        // The field fills the window below the menu bar, nothing around it.
        QCOMPARE(field->geometry(), QRect(QPoint(0, form.menuWidget()->height()), QSize(450, 350)));
        QCOMPARE(form.size(), WindowFor(form, QSize(450, 350)));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
        QCOMPARE(field->grab().toImage().pixel(225, 175) | 0xFF000000u, qRgb(0, 128, 0));
    }

    // The first tick comes from the event loop, with the window up.
    void timerTicksFromTheLoop()
    {
        FormFixture f;
        f.Timer()->start();
        QTRY_VERIFY_WITH_TIMEOUT(f.State().TicksLeft <= 2297, 3000);
        QVERIFY(QRegularExpression("^-?\\d+/-?\\d+ T:\\d+$").match(f.Status()).hasMatch());
    }

    // The fixture's seed, worked out by the rules: -41 after the first
    // tick, -40 after the twentieth, a second less on the clock.
    void statusCountsDown()
    {
        FormFixture f;
        f.Ticks(1);
        QCOMPARE(f.Status(), QString("-41/0 T:120"));
        f.Ticks(19);
        QCOMPARE(f.Status(), QString("-40/0 T:119"));
    }

    // After a tick the canvas shows the centre point and the flock, and the
    // field shows the canvas.
    void canvasShowsTheTick()
    {
        FormFixture f;
        f.State().TicksLeft = 400;
        f.Ticks(3);
        const GameState& s = f.State();
        const TCanvas& canvas = f.Field()->Canvas;
        // The third tick began with 398 left: the lead sheep is red, the
        // others white at odd places and yellow at even ones. Sheep drawn
        // later may cover earlier ones: check from the last back.
        QRegion covered;
        int leadShown = 0;
        for (int i = s.SheepCount; i >= 1; --i) {
            const TRect& b = s.Flock[i].Box;
            QCOMPARE(b, (TRect{s.Flock[i].PX, s.Flock[i].PY, std::int16_t(s.Flock[i].PX + 4), std::int16_t(s.Flock[i].PY + 4)}));
            const TColor want = i == 1 ? clRed : i % 2 != 0 ? clWhite : clYellow;
            const QRect square(b.Left, b.Top, 4, 4);
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    if (!covered.contains(QPoint(x, y)) && canvas.Image().rect().contains(x, y)) {
                        QCOMPARE(canvas.Pixel(x, y), want);
                        leadShown += i == 1;
                    }
            covered += square;
        }
        QVERIFY(leadShown > 0);
        if (!covered.contains(QPoint(s.CentreX, s.CentreY)))
            QCOMPARE(canvas.Pixel(s.CentreX, s.CentreY), clWhite);
        // What the screen shows once the event loop has painted: only the
        // changed parts are repainted, and they must be all there is.
        QCoreApplication::processEvents();
        const QPoint at = f.Field()->mapTo(f.form.get(), QPoint(0, 0));
        const QImage shown = f.form->screen()
                                 ->grabWindow(f.form->winId(), at.x(), at.y(), canvas.Size().width(), canvas.Size().height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), canvas.Image().size());
        QCOMPARE(shown, canvas.Image());
    }

    // Every change of the window's size reaches the game; the game alone
    // keeps the field at 200 or more, and the window then fits the field
    // exactly, whatever size it was forced to.
    void resizeReachesTheGame_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("field");
        QTest::newRow("larger") << QSize(600, 420) << QSize(600, 420);
        QTest::newRow("too narrow") << QSize(150, 300) << QSize(200, 300);
        QTest::newRow("too low") << QSize(300, 120) << QSize(300, 200);
        QTest::newRow("window of 100 by 100") << QSize() << QSize(200, 200);
    }
    void resizeReachesTheGame()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, field);
        FormFixture f;
        const QSize window = asked.isValid() ? WindowFor(*f.form, asked) : QSize(100, 100);
        // As a window manager would, below any minimum the window asked for.
        f.form->setMinimumSize(0, 0);
        f.form->resize(window);
        QTRY_COMPARE(f.Field()->size(), field);
        QCOMPARE(QSize(f.State().FieldWidth, f.State().FieldHeight), field);
        QCOMPARE(f.Field()->Canvas.Size(), field);
        QCOMPARE(f.form->size(), WindowFor(*f.form, field));
        // And it stays there.
        QTest::qWait(50);
        QCOMPARE(f.form->size(), WindowFor(*f.form, field));
    }

    // Whatever the width, the status item is whole and in view: after the
    // commands while it fits there, on a second row of its own otherwise.
    void statusItemIsAlwaysWhole_data()
    {
        QTest::addColumn<int>("width");
        for (int w : {200, 230, 260, 300, 450, 800})
            QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void statusItemIsAlwaysWhole()
    {
        QFETCH(int, width);
        FormFixture f;
        f.form->resize(WindowFor(*f.form, QSize(width, 300)));
        QTRY_COMPARE(f.Field()->size(), QSize(width, 300));
        auto* commands = f.Find<QMenuBar>("MainMenu1");
        auto* status = f.Find<QMenuBar>("StatusRow");
        for (const QString& caption : {QString("0/0 T:120"), QString("-188/-200 T:300")}) {
            f.Score1()->setText(caption);
            QCoreApplication::processEvents();
            const QRect item = status->actionGeometry(f.Score1());
            const QRect shown(status->mapTo(f.form.get(), item.topLeft()), item.size());
            QVERIFY2(QRect(QPoint(0, 0), f.form->size()).contains(shown), qPrintable(caption));
            QVERIFY(shown.bottom() < f.Field()->y());
            QVERIFY(item.width() > status->fontMetrics().horizontalAdvance(caption));
            QVERIFY(status->rect().contains(item));
        }
        // Nothing hidden behind an overflow button on either row.
        for (QMenuBar* bar : {commands, status})
            for (QToolButton* b : bar->findChildren<QToolButton*>())
                QVERIFY(!b->isVisible());
        for (const char* name : {"Game1", "Options1", "Help1"})
            QVERIFY(commands->rect().contains(commands->actionGeometry(f.Find(name))));
        // On the commands' row when there is room; the row's end it is.
        if (status->y() == commands->y())
            QCOMPARE(status->x(), commands->x() + commands->width());
        else
            QCOMPARE(status->y(), commands->y() + commands->height());
        if (width >= 450)
            QCOMPARE(status->y(), commands->y());
        if (width == 200)
            QVERIFY(status->y() > commands->y());
    }

    // The status item joins the commands' row from exactly the width the two
    // bars need side by side with the widest caption it shows, as Qt
    // measures them; a pixel less, and it takes a row of its own.
    void statusRowJoinsTheCommandsWhereBothFit()
    {
        FormFixture f;
        auto* commands = f.Find<QMenuBar>("MainMenu1");
        auto* status = f.Find<QMenuBar>("StatusRow");
        f.Score1()->setText("-888/-888 T:888");
        const int both = commands->sizeHint().width() + status->sizeHint().width();
        const int row = std::max(commands->sizeHint().height(), status->sizeHint().height());
        QVERIFY2(both - 1 >= 200, "the boundary lies within the field's least width");
        const QWidget* rows = f.form->menuWidget();
        QCOMPARE(rows->heightForWidth(both), row);
        QCOMPARE(rows->heightForWidth(both - 1), 2 * row);
        for (const int width : {both, both - 1}) {
            f.form->resize(WindowFor(*f.form, QSize(width, 300)));
            QTRY_COMPARE(f.Field()->size(), QSize(width, 300));
            QCOMPARE(status->y() == commands->y(), width == both);
            QVERIFY(status->rect().contains(status->actionGeometry(f.Score1())));
        }
    }

    // A caption that takes the room of the last repaints the status item
    // alone, and nothing asks the rows for a new layout; one of another room
    // is laid out, whole. Either shows as the bar laid out for it shows it.
    void newCaptionRepaintsTheStatusItemAlone()
    {
        FormFixture f;
        auto* status = f.Find<QMenuBar>("StatusRow");
        TEventLog rows(f.form->menuWidget(), {QEvent::LayoutRequest});
        TEventLog paints(status, {QEvent::Paint});
        const QFontMetrics fm = status->fontMetrics();
        // Digits take one room each in the menus' font, and a minus another.
        QCOMPARE(fm.size(0, "-14/-2 T:117"), fm.size(0, "-23/-9 T:116"));
        QVERIFY(fm.size(0, "-23/-9 T:116") != fm.size(0, "-23/-19 T:116"));
        auto shown = [&] { return status->grab().toImage(); };
        auto laidOutAnew = [&] {
            const QSize size = status->size();
            status->resize(size + QSize(1, 0));
            status->resize(size);
            return shown();
        };
        f.Score1()->setText("-14/-2 T:117");
        QTRY_VERIFY(!paints.painted.isEmpty());
        for (const bool sameRoom : {true, false}) {
            rows.Clear();
            paints.Clear();
            f.Score1()->setText(sameRoom ? "-23/-9 T:116" : "-23/-19 T:116");
            QTRY_VERIFY_WITH_TIMEOUT(!paints.painted.isEmpty(), 3000);
            QCoreApplication::processEvents();
            const QRect item = status->actionGeometry(f.Score1());
            QVERIFY(item.width() > fm.horizontalAdvance(f.Status()));
            if (sameRoom) {
                QCOMPARE(paints.painted, QRegion(item));
                QCOMPARE(rows.types, QList<QEvent::Type>());
            }
            QCOMPARE(shown(), laidOutAnew());
        }
    }

    // F10 leads into the menu bar; Left and Right go from menu to menu.
    void keyboardWalksTheMenus()
    {
        FormFixture f;
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        auto* game = f.Find<QMenu>("Game1Menu");
        auto* options = f.Find<QMenu>("Options1Menu");
        auto* help = f.Find<QMenu>("Help1Menu");
        QTest::keyClick(f.form.get(), Qt::Key_F10);
        QTRY_VERIFY(game->isVisible());
        QTest::keyClick(game, Qt::Key_Right);
        QTRY_VERIFY(options->isVisible());
        QVERIFY(!game->isVisible());
        QTest::keyClick(options, Qt::Key_Left);
        QTRY_VERIFY(game->isVisible());
        QVERIFY(!options->isVisible());
        // From the first menu round to the last.
        QTest::keyClick(game, Qt::Key_Left);
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_Right);
        QTRY_VERIFY(game->isVisible());
        QTest::keyClick(game, Qt::Key_Escape);
        QTRY_VERIFY(!game->isVisible());
    }

    void pointerOverTheFieldReachesTheGame()
    {
        FormFixture f;
        QCOMPARE(f.State().MouseX, std::int16_t(0));
        QTest::mouseMove(f.Field(), QPoint(30, 40));
        QTRY_COMPARE(f.State().MouseX, std::int16_t(30));
        QCOMPARE(f.State().MouseY, std::int16_t(40));
    }

    // Only a drag with the left button begun over the field goes on outside
    // it. A position reaches the game as the pixel it lies in: half a pixel
    // left of the field is -1, outside, not the first column. (10, 10), the
    // move before, means the game was not told.
    void pointerReachesTheGameAsThePixelItLiesIn_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPoint>("arrives");
        const int none = Qt::NoButton, left = Qt::LeftButton, right = Qt::RightButton;
        QTest::newRow("left, past the left edge") << left << QPointF(-15, 20) << QPoint(-15, 20);
        QTest::newRow("left, below") << left << QPointF(100, 500) << QPoint(100, 500);
        QTest::newRow("right, past the left edge") << right << QPointF(-15, 20) << QPoint(10, 10);
        QTest::newRow("none, past the left edge") << none << QPointF(-15, 20) << QPoint(10, 10);
        QTest::newRow("none, between pixels") << none << QPointF(30.75, 40.5) << QPoint(30, 40);
        QTest::newRow("none, in the last pixel") << none << QPointF(449.5, 349.75) << QPoint(449, 349);
        QTest::newRow("none, half a pixel left") << none << QPointF(-0.5, 20.25) << QPoint(10, 10);
        QTest::newRow("none, half a pixel above") << none << QPointF(30.5, -0.5) << QPoint(10, 10);
        QTest::newRow("left, half a pixel left") << left << QPointF(-0.5, 20.25) << QPoint(-1, 20);
        QTest::newRow("left, half a pixel above") << left << QPointF(30.5, -0.5) << QPoint(30, -1);
    }
    void pointerReachesTheGameAsThePixelItLiesIn()
    {
        QFETCH(int, button);
        QFETCH(QPointF, at);
        QFETCH(QPoint, arrives);
        FormFixture f;
        TField* field = f.Field();
        const auto b = Qt::MouseButton(button);
        SendMove(field, QPoint(10, 10), Qt::NoButton);
        if (b != Qt::NoButton)
            SendButton(field, QEvent::MouseButtonPress, QPoint(10, 10), b);
        SendMove(field, at, b);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), arrives);
        if (b != Qt::NoButton)
            SendButton(field, QEvent::MouseButtonRelease, at.toPoint(), b);
        // Released: outside moves count no more.
        SendMove(field, QPoint(-30, -30), Qt::NoButton);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), arrives);
    }

    // Through the window system, as the player moves it: the dialog blocks
    // the game's window.
    void noPointerWhileTheDialogIsOpen()
    {
        FormFixture f;
        QWindow* window = f.form->windowHandle();
        auto over = [&](QPoint p) { return f.Field()->mapTo(f.form.get(), p); };
        QTest::mouseMove(window, over(QPoint(50, 60)));
        QTRY_COMPARE(QPoint(f.State().MouseX, f.State().MouseY), QPoint(50, 60));
        f.Find("About1")->trigger();
        QVERIFY(f.AboutBox()->isVisible());
        QTest::mouseMove(window, over(QPoint(70, 80)));
        QTest::qWait(20);
        QCOMPARE(QPoint(f.State().MouseX, f.State().MouseY), QPoint(50, 60));
        QTest::keyClick(f.AboutBox(), Qt::Key_Return);
        QVERIFY(!f.AboutBox()->isVisible());
        QTest::mouseMove(window, over(QPoint(90, 100)));
        QTRY_COMPARE(QPoint(f.State().MouseX, f.State().MouseY), QPoint(90, 100));
    }

    // At T:0 the dialog reports the best score; OK starts the next game.
    void scoreDialogAtTheEndOfAGame()
    {
        FormFixture f;
        f.Timer()->start();
        f.Find("N60sec1")->trigger();
        f.State().TicksLeft = 2;
        f.Ticks(1);
        QVERIFY(!f.AboutBox()->isVisible());
        // Better than any score this flock makes on the last tick.
        f.State().BestScore = Real48::Store(Extended(127) / 2);
        f.Ticks(1);
        QVERIFY(f.AboutBox()->isVisible());
        QVERIFY(!f.Timer()->isActive());
        QCOMPARE(f.AboutBox()->Comment()->text(), QString("Your score is 64"));
        QVERIFY(f.Status().endsWith(" T:0"));
        QTest::qWait(120);
        QCOMPARE(f.State().TicksLeft, std::int16_t(0));
        QTest::mouseClick(f.Find<QPushButton>("OKButton"), Qt::LeftButton);
        QVERIFY(!f.AboutBox()->isVisible());
        QCOMPARE(f.AboutBox()->Comment()->text(), QString());
        QVERIFY(f.Timer()->isActive());
        QCOMPARE(f.State().TicksLeft, std::int16_t(1159));
        QTRY_VERIFY(f.Status().endsWith(" T:60"));
    }

    // One box at a time; the timer goes on; what the handler stored stays.
    void errorInATickIsReportedAndTheTimerGoesOn()
    {
        FormFixture f;
        // A lead sheep about to run past the largest 6-byte real.
        f.State().Flock[1].X = Real48::Store(PowerOfTwo(126));
        f.State().Flock[1].VX = Real48::Store(PowerOfTwo(126));
        f.Timer()->start();
        QTRY_VERIFY(f.ErrorBox() != nullptr);
        QMessageBox* box = f.ErrorBox();
        QCOMPARE(box->windowTitle(), QString("Brellwin"));
        QCOMPARE(box->text(), QString::fromStdString(MessageBoxText(EOverflow())));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(f.Timer()->isActive());
        // Later ticks fail again but stack no further boxes.
        QTest::qWait(300);
        QCOMPARE(f.ErrorBoxes(), 1);
        QVERIFY(f.Timer()->isActive());

        f.State().Flock[1].X = Real48::Store(Extended(100));
        f.State().Flock[1].VX = Real48::Store(Extended(0));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_COMPARE(f.ErrorBoxes(), 0);
        const std::int16_t ticks = f.State().TicksLeft;
        QTRY_VERIFY(f.State().TicksLeft < ticks);
        QVERIFY(f.ErrorBox() == nullptr);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
