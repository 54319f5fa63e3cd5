// menu_test.cpp: MainMenu1 item for item, the marks, and what each command does to the game and the help.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include "form_fixture.h"
#include "help_window.h"
#include "menu_style.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

// Drives the game's form through its menus and compares the result with a table of the designed
// menu tree. The table serves twice: one test walks it against the live actions, and the option
// tests look up in it the Tag that the game state must end up with. Each test builds a FormFixture
// of its own, so options, ticks and open windows do not carry over from one to the next. Commands
// are mostly fired with trigger(). Real mouse clicks, key events, painted pixels and the event
// loop come in where the path through the window system matters.
struct Row {
    const char* name;
    const char* parent; // nullptr: the menu bar
    const char* caption;
    int tag;     // 0: none
    // 0 is an item that can be checked but starts unchecked, 1 is one that starts checked. The
    // sign alone therefore says whether the item is checkable.
    int checked; // -1: no check mark
};

// The menu tree, in order, each item under its parent.
constexpr Row Tree[] = {
    {"Game1", nullptr, "&Game", 0, -1},
    {"New1", "Game1", "&New", 0, -1},
    {"N1", "Game1", "", 0, -1},
    {"Exit1", "Game1", "E&xit", 0, -1},
    {"Options1", nullptr, "&Options", 0, -1},
    {"Speed1", "Options1", "S&peed", 0, -1},
    {"Slow1", "Speed1", "&Slow", 4, 0},
    {"Mid1", "Speed1", "&Mid", 7, 1},
    {"Fast1", "Speed1", "&Fast", 10, 0},
    {"Veryfast1", "Speed1", "&Veryfast", 15, 0},
    {"Sheep1", "Options1", "&Sheep", 0, -1},
    {"N20sheep1", "Sheep1", "&20 sheep", 20, 0},
    {"N30sheep1", "Sheep1", "&30 sheep", 30, 1},
    {"N50sheep1", "Sheep1", "&50 sheep", 50, 0},
    {"N100sheep1", "Sheep1", "1&00 sheep", 100, 0},
    {"Timer2", "Options1", "Timer", 0, -1},
    {"N60sec1", "Timer2", "&60 sec", 1159, 0},
    {"N120sec1", "Timer2", "1&20 sec", 2299, 1},
    {"N180sec1", "Timer2", "1&80 sec", 3439, 0},
    {"N300sec1", "Timer2", "&300 sec", 5719, 0},
    {"Help1", nullptr, "&Help", 0, -1},
    {"Index1", "Help1", "&Index", 0, -1},
    {"About1", "Help1", "&About", 0, -1},
};

// The item's Tag in the tree above.
int DesignedTag(const QString& name)
{
    // Names are unique in the table, so the first match is the only one.
    for (const Row& row : Tree)
        if (name == row.name)
            return row.tag;
    // The table holds no negative tag, so a name missing from it cannot match a real setting by
    // accident.
    return -1;
}

// The actions directly under one parent, in display order, separators included. A parent other
// than nullptr must name an item that has a submenu, since menu() is used without a check.
QList<QAction*> Children(const FormFixture& f, const char* parent)
{
    if (parent == nullptr)
        return f.Find<QMenuBar>("MainMenu1")->actions();
    return f.Find(parent)->menu()->actions();
}

// Each list is one set of options of which exactly one is checked. The option test tells the sets
// apart by their first name, so Slow1 and N20sheep1 must stay in front. A new option belongs both
// here and in the tree.
const QStringList Groups[] = {
    {"Slow1", "Mid1", "Fast1", "Veryfast1"},
    {"N20sheep1", "N30sheep1", "N50sheep1", "N100sheep1"},
    {"N60sec1", "N120sec1", "N180sec1", "N300sec1"},
};

} // namespace

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    // Checks each row's properties and its place among its siblings, then compares the counts.
    void treeIsAsDesigned()
    {
        FormFixture f;
        // How many rows have been met so far under each parent. The menu bar, which has no name in
        // the table, is counted under the empty key.
        QHash<QString, int> position;
        for (const Row& row : Tree) {
            QAction* item = f.Find(row.name);
            QVERIFY2(item != nullptr, row.name);
            QCOMPARE(item->text(), QString(row.caption));
            // An item without data also passes for tag 0, because an invalid QVariant converts to
            // 0.
            QCOMPARE(item->data().toInt(), row.tag);
            // A separator is a line alone, no caption.
            QCOMPARE(item->isSeparator(), QString(row.name) == "N1");
            QCOMPARE(item->isCheckable(), row.checked >= 0);
            if (row.checked >= 0)
                QCOMPARE(item->isChecked(), row.checked == 1);
            const QList<QAction*> siblings = Children(f, row.parent);
            // The old count is the index expected for this row, and the increment readies it for
            // the next sibling. Mid1 is the second row under Speed1, so it gets 1 and leaves 2
            // behind. The size test below comes before the indexing, so a menu that is too short
            // fails instead of being read past its end.
            const int at = position[row.parent ? row.parent : ""]++;
            QVERIFY2(at < siblings.size() && siblings[at] == item, row.name);
        }
        // The walk above would not notice extra items after the last designed one; comparing the
        // counts does. The cast gives the list one element type, since a bare nullptr and a string
        // literal would not deduce to the same one.
        for (const char* parent : {static_cast<const char*>(nullptr), "Game1", "Options1", "Speed1", "Sheep1", "Timer2", "Help1"})
            QCOMPARE(Children(f, parent).size(), position[parent ? parent : ""]);
        // The status item, last, with no menu.
        QCOMPARE(f.Find<QMenuBar>("StatusRow")->actions(), QList<QAction*>{f.Score1()});
        QCOMPARE(f.Score1()->text(), QString("0/0 T:120"));
        QCOMPARE(f.Score1()->menu(), nullptr);
    }

    // Whatever was checked before, choosing an item leaves exactly it
    // checked and gives the game the item's Tag.
    void optionsCheckOneAndPassTheTag_data()
    {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("chosen");
        // Three groups of four by four pairs give 48 rows. They include pairs such as Slow1 then
        // Slow1, where choosing the checked item again must not uncheck it.
        for (const QStringList& g : Groups)
            for (const QString& before : g)
                for (const QString& chosen : g)
                    QTest::newRow(qPrintable(before + " then " + chosen)) << g << before << chosen;
    }
    void optionsCheckOneAndPassTheTag()
    {
        QFETCH(QStringList, group);
        QFETCH(QString, before);
        QFETCH(QString, chosen);
        FormFixture f;
        f.Find(qPrintable(before))->trigger();
        // Some play between the two choices, so that a clock left running can be told from one set
        // back to its start.
        f.Ticks(3);
        // Taken after the ticks and before the second choice, so that any difference later comes
        // from that choice alone.
        const std::int16_t ticksBefore = f.State().TicksLeft;
        QAction* item = f.Find(qPrintable(chosen));
        item->trigger();
        for (const QString& other : group)
            QCOMPARE(f.Find(qPrintable(other))->isChecked(), other == chosen);
        const GameState& s = f.State();
        const int tag = DesignedTag(chosen);
        // The three groups take effect at different moments, so each has its own expectation for
        // TicksLeft.
        if (group.first() == "Slow1") {
            // At once, and the game goes on.
            QCOMPARE(int(s.SpeedSetting), tag);
            QCOMPARE(s.TicksLeft, ticksBefore);
        } else if (group.first() == "N20sheep1") {
            // A new flock size is a new game.
            QCOMPARE(int(s.SheepCount), tag);
            QCOMPARE(s.TicksLeft, s.TickLimit);
            QCOMPARE(s.BestScore, Real48());
        } else {
            // For the next game.
            QCOMPARE(int(s.TickLimit), tag);
            // Only the limit changes here. TicksLeft takes it up when New1 starts a game, as
            // newGameKeepsTheOptions checks.
            QCOMPARE(s.TicksLeft, ticksBefore);
        }
    }

    // Chosen with the pointer in the open menu, as a player does.
    void choosingInTheMenuStartsTheLargerFlock()
    {
        FormFixture f;
        auto* menu = f.Find<QMenu>("Sheep1Menu");
        // popup() returns at once, where exec() would wait inside its own loop and the click below
        // would never be sent.
        menu->popup(f.form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* item = f.Find("N100sheep1");
        // actionGeometry is in the menu's own coordinates, which are the ones mouseClick expects.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // Retried with the event loop running, as the menu need not be gone when the click
        // returns.
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(int(f.State().SheepCount), 100);
        QVERIFY(item->isChecked());
        QVERIFY(!f.Find("N30sheep1")->isChecked());
    }

    // Plain check marks: the chosen item has one, the others nothing at all.
    void checkMarksArePlain()
    {
        FormFixture f;
        auto* menu = f.Find<QMenu>("Sheep1Menu");
        menu->popup(f.form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // A highlighted row has its own background, which could be counted as a mark.
        menu->setActiveAction(nullptr);
        const QImage shot = menu->grab().toImage();
        QAction* caption = f.Find("N20sheep1");
        // The column left of the captions, where marks go.
        const int markRight = menu->actionGeometry(caption).left() + menu->style()->pixelMetric(QStyle::PM_MenuHMargin) + 20;
        for (const char* name : {"N20sheep1", "N30sheep1", "N50sheep1", "N100sheep1"}) {
            const QRect row = menu->actionGeometry(f.Find(name));
            // A pixel near the row's top left corner stands for the background. It is read anew
            // for each row, so the count does not depend on a fixed colour.
            const QRgb ground = shot.pixel(row.left() + 2, row.top() + 1);
            int marked = 0;
            // The scan keeps off the row's edges. QRect::bottom() is top + height - 1 and is
            // itself left out, so a row at top 0 with height 22 is read from y 1 to 20.
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                for (int x = row.left() + 2; x < markRight; ++x)
                    marked += shot.pixel(x, y) != ground;
            // The checked row only needs more than 6 differing pixels, which leaves the tick's
            // shape free. An unchecked row may not have a single one.
            if (QString(name) == "N30sheep1")
                QVERIFY2(marked > 6, name);
            else
                QVERIFY2(marked == 0, qPrintable(QString("%1: %2 pixels").arg(name).arg(marked)));
        }
        menu->hide();
    }

    // The menus' style draws a plain tick: the same for an item of an
    // exclusive group as for any other, and nothing where unchecked, whatever
    // the platform's style would draw (boxes, circles, dots).
    void styleDrawsPlainTicks()
    {
        FormFixture f;
        // Game1Menu has no checkable item and must carry the style all the same.
        for (const char* name : {"Speed1Menu", "Sheep1Menu", "Timer2Menu", "Game1Menu"})
            QVERIFY2(qobject_cast<TMenuStyle*>(f.Find<QMenu>(name)->style()) != nullptr, name);
        const QStyle* style = f.Find<QMenu>("Sheep1Menu")->style();
        // Paints one menu item off screen. Only the check type and the checked flag vary between
        // calls, so two images can differ only through them.
        auto draw = [&](QStyleOptionMenuItem::CheckType type, bool checked) {
            QStyleOptionMenuItem item;
            item.initFrom(f.Find<QMenu>("Sheep1Menu"));
            item.rect = QRect(0, 0, 120, 22);
            item.text = "&30 sheep";
            item.menuItemType = QStyleOptionMenuItem::Normal;
            item.checkType = type;
            item.checked = checked;
            item.menuHasCheckableItems = true;
            item.maxIconWidth = 0;
            item.state |= QStyle::State_Enabled;
            QImage image(item.rect.size(), QImage::Format_RGB32);
            // A new QImage has undefined contents. Without the fill, comparing two images would
            // mean nothing.
            image.fill(Qt::white);
            QPainter p(&image);
            style->drawControl(QStyle::CE_MenuItem, &item, &p, nullptr);
            return image;
        };
        // The reference: the same item and caption with no mark at all.
        const QImage none = draw(QStyleOptionMenuItem::NotCheckable, false);
        QCOMPARE(draw(QStyleOptionMenuItem::Exclusive, false), none);
        QCOMPARE(draw(QStyleOptionMenuItem::NonExclusive, false), none);
        const QImage tick = draw(QStyleOptionMenuItem::NonExclusive, true);
        // Without this, a style that never draws a tick would pass the comparison below.
        QVERIFY(tick != none);
        QCOMPARE(draw(QStyleOptionMenuItem::Exclusive, true), tick);
    }

    // Tag 15 gives 800 x 15 / 8000 = 1.5, written as 3 / 2. The expected value goes through
    // Real48::Store, so both sides have the same format.
    void speedVeryfastInTheDesignedField()
    {
        FormFixture f;
        f.Find("Veryfast1")->trigger();
        // 800 x 15 / 8000.
        QCOMPARE(f.State().MaxSpeed, Real48::Store(Extended(3) / 2));
    }

    // A Sender that is no menu item carries no Tag: a bad cast, reported, and
    // nothing changed.
    void optionFromSomethingElseIsAnInvalidCast()
    {
        FormFixture f;
        const std::int16_t speed = f.State().SpeedSetting;
        // The handler is called directly with the form as Sender, which no menu item could bring
        // about.
        f.form->speedClick(f.form.get());
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->text(), QString("Invalid class typecast\u3002"));
        QCOMPARE(f.State().SpeedSetting, speed);
        QVERIFY(f.Find("Mid1")->isChecked());
    }

    void newGameKeepsTheOptions()
    {
        FormFixture f;
        f.Find("N50sheep1")->trigger();
        f.Find("Fast1")->trigger();
        // This only sets the limit for the next game, so the 1159 expected in TicksLeft below
        // shows that New1 really started one with it.
        f.Find("N60sec1")->trigger();
        f.Ticks(5);
        f.Find("New1")->trigger();
        const GameState& s = f.State();
        QCOMPARE(int(s.SheepCount), 50);
        QCOMPARE(s.SpeedSetting, std::int16_t(10));
        QCOMPARE(s.TicksLeft, std::int16_t(1159));
        QCOMPARE(s.BestScore, Real48());
        QVERIFY(!f.Timer()->isActive()); // held by the fixture, untouched by New
    }

    void statusItemDoesNothing()
    {
        FormFixture f;
        f.Ticks(2);
        // Caption and ticks are noted after two ticks, so a reset to the starting values would
        // show as well.
        const QString caption = f.Status();
        const std::int16_t ticks = f.State().TicksLeft;
        f.Score1()->trigger();
        QCOMPARE(f.Status(), caption);
        QCOMPARE(f.State().TicksLeft, ticks);
        QVERIFY(!f.AboutBox()->isVisible());
        QVERIFY(f.ErrorBox() == nullptr);
    }

    void aboutShowsTheDialogAndTheGameGoesOn()
    {
        FormFixture f;
        // The fixture holds the timer, so it has to be started here for the game to go on by
        // itself.
        f.Timer()->start();
        f.Find("About1")->trigger();
        QVERIFY(f.AboutBox()->isVisible());
        QCOMPARE(f.AboutBox()->windowModality(), Qt::WindowModal);
        QCOMPARE(f.AboutBox()->Comment()->text(), QString());
        const std::int16_t ticks = f.State().TicksLeft;
        // Runs the event loop until a tick arrives or the wait times out. It proves that the open
        // dialog does not hold up the game.
        QTRY_VERIFY(f.State().TicksLeft < ticks);
        QVERIFY(f.AboutBox()->isVisible());
        // Help/About again while it is open: a window already showing cannot be
        // shown modally again, and the refusal is reported.
        f.form->About1Click(f.Find("About1"));
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->text(), QString("Cannot make a visible window modal\u3002"));
        // The error box is dismissed first, so that only the About box is left for OKButton to
        // close.
        f.ErrorBox()->accept();
        QTest::mouseClick(f.Find<QPushButton>("OKButton"), Qt::LeftButton);
        QVERIFY(!f.AboutBox()->isVisible());
        QVERIFY(f.Timer()->isActive());
    }

    void indexOpensTheHowToPlayTopic()
    {
        FormFixture f;
        f.Find("Index1")->trigger();
        // Checked before the window, so a help file that cannot be opened shows up as such and not
        // as a null pointer.
        QVERIFY(f.ErrorBox() == nullptr);
        THelpWindow* help = f.help.HelpWindow();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->CurrentTopic(), QString("HID_N0001"));
        QCOMPARE(help->windowTitle(), QString("Brellwin Help - How to play"));
        QVERIFY(help->toPlainText().contains("shepherd"));
    }

    // The dialog blocks the game's window only: keys sent through the
    // window system still reach the help.
    void helpStaysUsableWhileTheDialogIsOpen()
    {
        FormFixture f;
        f.Find("Index1")->trigger();
        THelpWindow* help = f.help.HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        f.Find("About1")->trigger();
        QVERIFY(f.AboutBox()->isVisible());
        // Sent to the QWindow and not to the widget, so the key passes the modality check that a
        // real key press would meet.
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY(f.AboutBox()->isVisible());
    }

    void helpClosesByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Key and modifiers travel as plain ints and are cast back where the key is sent.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void helpClosesByKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FormFixture f;
        f.Find("Index1")->trigger();
        THelpWindow* help = f.help.HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTest::keyClick(help->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!help->isVisible());
        // And it comes back on Help/Index.
        f.Find("Index1")->trigger();
        // The pointer from the first opening is used again, so closing must hide the window and
        // not delete it, and Index1 must show that same window.
        QVERIFY(help->isVisible());
    }

    void missingHelpFileIsReportedAndTheGameGoesOn()
    {
        FormFixture f;
        // Set before Index1 is triggered, since that is when the file is looked for.
        f.help.HelpFile = "no-such-brellwin.hlp";
        f.Timer()->start();
        f.Find("Index1")->trigger();
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->windowTitle(), QString("Brellwin"));
        QVERIFY(f.ErrorBox()->text().contains("no-such-brellwin.hlp was not found"));
        QVERIFY(f.ErrorBox()->text().contains(BRELLWIN_DATA_DIR));
        QVERIFY(f.ErrorBox()->text().endsWith("\u3002"));
        // Either outcome will do: no help window made at all, or one that stays hidden.
        QVERIFY(f.help.HelpWindow() == nullptr || !f.help.HelpWindow()->isVisible());
        const std::int16_t ticks = f.State().TicksLeft;
        QTRY_VERIFY(f.State().TicksLeft < ticks);
    }

    void exitEndsTheLoopWithZero()
    {
        FormFixture f;
        // A guard against hanging: if Exit1 does not end the loop, this does after 5 seconds, and
        // the 7 fails the comparison with 0.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        // Triggered before exec() runs. A bare QCoreApplication::exit() has no effect then, so the
        // request to quit must still be pending when the loop starts.
        f.Find("Exit1")->trigger();
        QCOMPARE(QApplication::exec(), 0);
    }

    void closingTheWindowEndsTheLoopWithZero()
    {
        FormFixture f;
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        // close() returns false if the window refuses to close, and the test then stops before
        // entering the loop.
        QVERIFY(f.form->close());
        QCOMPARE(QApplication::exec(), 0);
    }
};

// Supplies main() with the application object that widgets need before any of them is built.
QTEST_MAIN(MenuTest)
#include "menu_test.moc"
