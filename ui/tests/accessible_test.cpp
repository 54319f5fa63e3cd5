// accessible_test.cpp: what a screen reader is told of Form1's parts: the menu items' kinds and states, the status, the dialog, the field and the help.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include "form_fixture.h"
#include "help_window.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

QAccessibleInterface* Of(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Every interface under root, root first.
void Collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& all)
{
    all += root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* c = root->child(i))
            Collect(c, all);
}

} // namespace

class AccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // Each item with its kind, and each in its place: its menu finds it again,
    // as a screen reader asks before it speaks an item.
    void menuItemsTellTheirKindAndPlace()
    {
        FormFixture f;
        struct Case {
            const char* name;
            QAccessible::Role role;
            bool submenu;
        };
        const Case cases[] = {
            {"Game1", QAccessible::MenuItem, true},     {"New1", QAccessible::MenuItem, false},
            {"N1", QAccessible::Separator, false},      {"Exit1", QAccessible::MenuItem, false},
            {"Options1", QAccessible::MenuItem, true},  {"Speed1", QAccessible::MenuItem, true},
            {"Slow1", QAccessible::RadioButton, false}, {"Mid1", QAccessible::RadioButton, false},
            {"Sheep1", QAccessible::MenuItem, true},    {"N100sheep1", QAccessible::RadioButton, false},
            {"Timer2", QAccessible::MenuItem, true},    {"N60sec1", QAccessible::RadioButton, false},
            {"Help1", QAccessible::MenuItem, true},     {"About1", QAccessible::MenuItem, false},
        };
        for (const Case& c : cases) {
            QAction* item = f.Find(c.name);
            QAccessibleInterface* i = Of(item);
            QVERIFY2(i != nullptr, c.name);
            QCOMPARE(i->role(), c.role);
            const QAccessible::State s = i->state();
            QCOMPARE(bool(s.expandable), c.submenu);
            QCOMPARE(bool(s.collapsed), c.submenu);
            QCOMPARE(i->childCount(), c.submenu ? 1 : 0);
            if (c.submenu)
                QCOMPARE(i->child(0)->object(), item->menu());
            if (c.role != QAccessible::Separator)
                QCOMPARE(i->text(QAccessible::Name), item->text().remove('&'));
            QAccessibleInterface* parent = i->parent();
            QVERIFY2(parent != nullptr, c.name);
            const int at = parent->indexOfChild(i);
            QVERIFY2(at >= 0, c.name);
            QCOMPARE(parent->child(at), i);
        }
    }

    // Every option says whether it is the one chosen, and a choice moves the mark.
    void optionsSayWhichIsChosen()
    {
        FormFixture f;
        const char* speeds[] = {"Slow1", "Mid1", "Fast1", "Veryfast1"};
        auto checked = [&] {
            QStringList on;
            for (const char* name : speeds) {
                const QAccessible::State s = Of(f.Find(name))->state();
                if (!s.checkable)
                    on += QString("uncheckable ") + name;
                if (s.checked)
                    on += name;
            }
            return on;
        };
        QCOMPARE(checked(), QStringList{"Mid1"});
        f.Find("Fast1")->trigger();
        QCOMPARE(checked(), QStringList{"Fast1"});
    }

    // One menu bar, named; the status a status bar with its figures in its
    // name, read again at each change and at no other time.
    void statusIsAStatusBar()
    {
        FormFixture f;
        QList<QAccessibleInterface*> all;
        Collect(Of(f.form.get()), all);
        QStringList bars;
        QList<QAccessibleInterface*> statuses;
        for (QAccessibleInterface* i : all) {
            if (i->role() == QAccessible::MenuBar)
                bars += i->text(QAccessible::Name);
            if (i->role() == QAccessible::StatusBar)
                statuses += i;
        }
        QCOMPARE(bars, QStringList{"Brellwin"});
        QCOMPARE(statuses.size(), 1);
        QAccessibleInterface* status = statuses.first();
        QCOMPARE(status->childCount(), 0);
        QCOMPARE(status->text(QAccessible::Name), "Score, best score and seconds left: " + f.Status());

        // The name follows the status tick by tick (the events that tell a
        // screen reader so need a running bridge: the speech tests hear them).
        const QString before = f.Status();
        for (int i = 0; i < 40; ++i) {
            f.Ticks(1);
            QCOMPARE(status->text(QAccessible::Name), "Score, best score and seconds left: " + f.Status());
        }
        QVERIFY(f.Status() != before);
    }

    void dialogFieldAndBar()
    {
        FormFixture f;
        QAccessibleInterface* box = Of(f.AboutBox());
        QCOMPARE(box->role(), QAccessible::AlertMessage);
        QCOMPARE(box->text(QAccessible::Name), QString("Brellwin Dialog"));
        QAccessibleInterface* field = Of(f.Field());
        QCOMPARE(field->role(), QAccessible::Graphic);
        QCOMPARE(field->text(QAccessible::Name), QString("The field"));
        QVERIFY(field->state().focusable);
        QCOMPARE(f.Field()->focusPolicy(), Qt::StrongFocus);
    }

    // A submenu's item says whether its menu is open.
    void submenuItemsSayWhetherOpen()
    {
        FormFixture f;
        QMenu* options = f.Find("Options1")->menu();
        QMenu* speed = f.Find("Speed1")->menu();
        options->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        options->setActiveAction(f.Find("Speed1"));
        QTRY_VERIFY_WITH_TIMEOUT(speed->isVisible(), 3000);
        QAccessible::State s = Of(f.Find("Speed1"))->state();
        QVERIFY(s.expanded && !s.collapsed && s.focused);
        speed->hide();
        s = Of(f.Find("Speed1"))->state();
        QVERIFY(!s.expanded && s.collapsed);
        options->hide();
    }

    // Only the items of the bar and of the menus open now are in sight: a
    // screen reader's review of the screen meets no item of a closed menu,
    // and finds each item it meets where its menu shows it.
    void onlyOpenMenusItemsAreInSight()
    {
        FormFixture f;
        QMenu* options = f.Find("Options1")->menu();
        QMenu* speed = f.Find("Speed1")->menu();
        const char* items[] = {"Game1", "New1", "Options1", "Speed1", "Sheep1", "Slow1", "Mid1", "Help1"};
        auto inSight = [&] {
            QStringList seen;
            for (const char* name : items) {
                QAccessibleInterface* i = Of(f.Find(name));
                if (i->state().invisible)
                    continue;
                seen += name;
                const auto* menu = qobject_cast<QWidget*>(i->parent()->object());
                const QRect place(menu->mapToGlobal(QPoint(0, 0)), menu->size());
                if (!place.contains(i->rect()))
                    seen += QString("%1 outside its menu").arg(name);
            }
            return seen;
        };
        QCOMPARE(inSight(), (QStringList{"Game1", "Options1", "Help1"}));

        options->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QTRY_COMPARE_WITH_TIMEOUT(inSight(), (QStringList{"Game1", "Options1", "Speed1", "Sheep1", "Help1"}), 3000);
        options->setActiveAction(f.Find("Speed1"));
        QTRY_COMPARE_WITH_TIMEOUT(inSight(), (QStringList{"Game1", "Options1", "Speed1", "Sheep1", "Slow1", "Mid1", "Help1"}),
                                  3000);
        speed->hide();
        QTRY_COMPARE_WITH_TIMEOUT(inSight(), (QStringList{"Game1", "Options1", "Speed1", "Sheep1", "Help1"}), 3000);
        options->hide();
        QTRY_COMPARE_WITH_TIMEOUT(inSight(), (QStringList{"Game1", "Options1", "Help1"}), 3000);
    }

    // The help is a text with a caret the keys move, begun at the topic shown.
    void helpHasACaretAtItsTopic()
    {
        FormFixture f;
        f.help.HelpJump("HID_N0001");
        THelpWindow* w = f.help.HelpWindow();
        QVERIFY(w->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(w->textCursor().block().text().trimmed(), QString("How to play"));
        QVERIFY(w->JumpID("HID_N0003"));
        QCOMPARE(w->textCursor().block().text().trimmed(), QString("The window and the keyboard"));
        QAccessibleInterface* text = Of(w);
        QVERIFY(text->textInterface() != nullptr);
        QCOMPARE(text->textInterface()->cursorPosition(), w->textCursor().position());
    }
};

QTEST_MAIN(AccessibleTest)
#include "accessible_test.moc"
