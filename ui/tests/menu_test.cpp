// menu_test.cpp: MainMenu1 item for item, and what each command does to the marks and the game.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about.h"
#include "help_window.h"
#include "form_fixture.h"
#include "menu_item.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

struct Row {
    const char* name;
    const char* parent; // nullptr: the menu bar
    const char* caption;
    int tag;
    int checked; // -1: no check mark
};

// In order, each item under its parent.
constexpr Row Tree[] = {
    {"Game1", nullptr, "&Game", 0, -1},         {"New1", "Game1", "&New", 0, -1},
    {"N1", "Game1", "-", 0, -1},                {"Exit1", "Game1", "E&xit", 0, -1},
    {"Options1", nullptr, "&Options", 0, -1},   {"Speed1", "Options1", "S&peed", 0, -1},
    {"Slow1", "Speed1", "&Slow", 4, 0},         {"Mid1", "Speed1", "&Mid", 7, 1},
    {"Fast1", "Speed1", "&Fast", 10, 0},        {"Veryfast1", "Speed1", "&Veryfast", 15, 0},
    {"Sheep1", "Options1", "&Sheep", 0, -1},    {"N20sheep1", "Sheep1", "&20 sheep", 20, 0},
    {"N30sheep1", "Sheep1", "&30 sheep", 30, 1}, {"N50sheep1", "Sheep1", "&50 sheep", 50, 0},
    {"N100sheep1", "Sheep1", "1&00 sheep", 100, 0}, {"Timer2", "Options1", "Timer", 0, -1},
    {"N60sec1", "Timer2", "&60 sec", 1159, 0},  {"N120sec1", "Timer2", "1&20 sec", 2299, 1},
    {"N180sec1", "Timer2", "1&80 sec", 3439, 0}, {"N300sec1", "Timer2", "&300 sec", 5719, 0},
    {"Help1", nullptr, "&Help", 0, -1},         {"Index1", "Help1", "&Index", 0, -1},
    {"About1", "Help1", "&About", 0, -1},       {"Score1", nullptr, "0/0 T:120", 0, -1},
};

QList<TMenuItem*> Children(TForm1& form, const char* parent)
{
    if (parent != nullptr)
        return form.findChild<TMenuItem*>(parent)->Items();
    QList<TMenuItem*> top;
    for (QAction* a : form.menuBar()->actions())
        top.append(qobject_cast<TMenuItem*>(a));
    return top;
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    void treeIsAsDesigned()
    {
        // Built fresh: no tick has rewritten the status item yet.
        TApplication application;
        TForm1 form(application, 1);
        form.Timer1->stop();
        QCOMPARE(form.menuBar()->objectName(), QString("MainMenu1"));
        QHash<QString, int> position;
        for (const Row& row : Tree) {
            auto* item = form.findChild<TMenuItem*>(row.name);
            QVERIFY2(item != nullptr, row.name);
            QCOMPARE(item->Caption(), QString(row.caption));
            QCOMPARE(item->Tag(), std::int16_t(row.tag));
            QCOMPARE(item->isSeparator(), QString(row.caption) == "-");
            QCOMPARE(item->isCheckable(), row.checked >= 0);
            if (row.checked >= 0)
                QCOMPARE(item->Checked(), row.checked == 1);
            const QList<TMenuItem*> siblings = Children(form, row.parent);
            const int at = position[row.parent ? row.parent : ""]++;
            QVERIFY2(at < siblings.size() && siblings[at] == item, row.name);
        }
        for (const char* parent : {static_cast<const char*>(nullptr), "Game1", "Options1", "Speed1", "Sheep1",
                                   "Timer2", "Help1"})
            QCOMPARE(Children(form, parent).size(), position[parent ? parent : ""]);
        QCOMPARE(form.Score1->menu(), nullptr);
    }

    // In each group exactly the chosen item is checked, and the game gets its Tag.
    void optionsCheckOneAndPassTheTag_data()
    {
        QTest::addColumn<QStringList>("group");
        for (const char* g : {"Slow1,Mid1,Fast1,Veryfast1", "N20sheep1,N30sheep1,N50sheep1,N100sheep1",
                              "N60sec1,N120sec1,N180sec1,N300sec1"})
            QTest::newRow(g) << QString(g).split(',');
    }
    void optionsCheckOneAndPassTheTag()
    {
        QFETCH(QStringList, group);
        FormFixture f;
        // Each item once, then the checked one again.
        QStringList order = group;
        order.append(group.last());
        for (const QString& name : order) {
            auto* item = f.form->findChild<TMenuItem*>(name);
            f.Ticks(3);
            const std::int16_t ticksBefore = f.State().TicksLeft;
            item->trigger();
            for (const QString& other : group)
                QCOMPARE(f.form->findChild<TMenuItem*>(other)->Checked(), other == name);
            const GameState& s = f.State();
            if (group.first() == "Slow1") {
                QCOMPARE(s.SpeedSetting, item->Tag());
                const Extended want = (Extended(s.FieldWidth) + s.FieldHeight) * item->Tag() / 8000;
                QCOMPARE(s.MaxSpeed, Real48::Store(want));
                QCOMPARE(s.TicksLeft, ticksBefore);
            } else if (group.first() == "N20sheep1") {
                // A new flock size is a new game.
                QCOMPARE(int(s.SheepCount), int(item->Tag()));
                QCOMPARE(s.ScoreNorm, Real48::Store(item->Tag() * 2.0L + 18.0L));
                QCOMPARE(s.TicksLeft, s.TickLimit);
                QCOMPARE(s.BestScore.Value(), 0.0L);
            } else {
                QCOMPARE(s.TickLimit, item->Tag());
                QCOMPARE(s.TicksLeft, ticksBefore);
            }
        }
    }

    void speedVeryfastInTheDesignedField()
    {
        FormFixture f;
        f.form->Veryfast1->trigger();
        QCOMPARE(f.State().MaxSpeed.Value(), Real48::Store(1.5L).Value());
    }

    // A Sender that is no menu item: the marks already cleared stay cleared.
    void optionFromSomethingElseIsAnInvalidCast()
    {
        FormFixture f;
        const std::int16_t speed = f.State().SpeedSetting;
        f.form->speedClick(f.form.get());
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->text(), QString("Invalid class typecast\u3002"));
        for (TMenuItem* it : {f.form->Slow1, f.form->Mid1, f.form->Fast1, f.form->Veryfast1})
            QVERIFY(!it->Checked());
        QCOMPARE(f.State().SpeedSetting, speed);
    }

    void newGameKeepsTheOptions()
    {
        FormFixture f;
        f.form->N50sheep1->trigger();
        f.form->Fast1->trigger();
        f.form->N60sec1->trigger();
        f.Ticks(5);
        f.form->New1->trigger();
        const GameState& s = f.State();
        QCOMPARE(int(s.SheepCount), 50);
        QCOMPARE(s.SpeedSetting, std::int16_t(10));
        QCOMPARE(s.TicksLeft, std::int16_t(1159));
        QCOMPARE(s.BestScore.Value(), 0.0L);
        QVERIFY(f.form->Timer1->isActive() == false); // held by the fixture, untouched by New
    }

    void statusItemDoesNothing()
    {
        FormFixture f;
        f.Ticks(2);
        const QString caption = f.form->Score1->Caption();
        const std::int16_t ticks = f.State().TicksLeft;
        f.form->Score1->trigger();
        QCOMPARE(f.form->Score1->Caption(), caption);
        QCOMPARE(f.State().TicksLeft, ticks);
        QVERIFY(!f.form->AboutBox->isVisible());
        QVERIFY(f.ErrorBox() == nullptr);
    }

    void aboutShowsTheDialogAndTheGameGoesOn()
    {
        FormFixture f;
        f.form->Timer1->start();
        f.form->About1->trigger();
        QVERIFY(f.form->AboutBox->isVisible());
        QCOMPARE(f.form->AboutBox->windowModality(), Qt::ApplicationModal);
        QCOMPARE(f.form->AboutBox->Comment->text(), QString());
        const std::int16_t ticks = f.State().TicksLeft;
        QTRY_VERIFY(f.State().TicksLeft < ticks);
        QVERIFY(f.form->AboutBox->isVisible());
        // Help/About again while it is open: the class library's refusal.
        f.form->About1Click(f.form->About1);
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->text(), QString("Cannot make a visible window modal\u3002"));
        f.ErrorBox()->accept();
        QTest::mouseClick(f.form->AboutBox->OKButton, Qt::LeftButton);
        QVERIFY(!f.form->AboutBox->isVisible());
        QVERIFY(f.form->Timer1->isActive());
    }

    void indexOpensTheHowToPlayTopic()
    {
        FormFixture f;
        f.form->Index1->trigger();
        QVERIFY(f.ErrorBox() == nullptr);
        THelpWindow* help = f.application.HelpWindow();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->CurrentTopic(), QString("HID_N0001"));
        QVERIFY(help->Text().contains("shepherd"));
    }

    void missingHelpFileIsReportedAndTheGameGoesOn()
    {
        FormFixture f;
        f.application.HelpFile = "no-such-brellwin.hlp";
        f.form->Timer1->start();
        f.form->Index1->trigger();
        QVERIFY(f.ErrorBox() != nullptr);
        QCOMPARE(f.ErrorBox()->windowTitle(), QString("Brellwin"));
        QVERIFY(f.ErrorBox()->text().contains("no-such-brellwin.hlp was not found"));
        QVERIFY(f.ErrorBox()->text().endsWith("\u3002"));
        QVERIFY(f.application.HelpWindow() == nullptr || !f.application.HelpWindow()->isVisible());
        const std::int16_t ticks = f.State().TicksLeft;
        QTRY_VERIFY(f.State().TicksLeft < ticks);
    }

    void exitEndsTheLoopWithZero()
    {
        FormFixture f;
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        f.form->Exit1->trigger();
        QCOMPARE(QApplication::exec(), 0);
    }

    void closingTheWindowEndsTheLoopWithZero()
    {
        FormFixture f;
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        QVERIFY(f.form->close());
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
