// mgmain_menu.cpp: Form1's menu tree, MainMenu1, and the status item after it.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "accessible.h"
#include "design.h"
#include "design_text.h"
#include "menu_rows.h"
#include "menu_style.h"
#include "mgmain.h"
#include "status_row.h"

namespace brellwin::ui {
namespace {

using THandler = void (TForm1::*)(QObject*);

THandler HandlerOf(CommandId command)
{
    switch (command) {
    case CommandId::New: return &TForm1::New1Click;
    case CommandId::Exit: return &TForm1::Exit1Click;
    case CommandId::Index: return &TForm1::Index1Click;
    case CommandId::About: return &TForm1::About1Click;
    }
    return nullptr;
}

THandler HandlerOf(OptionGroupId group)
{
    switch (group) {
    case OptionGroupId::Speed: return &TForm1::speedClick;
    case OptionGroupId::Sheep: return &TForm1::sheepClick;
    case OptionGroupId::Time: return &TForm1::timeClick;
    }
    return nullptr;
}

} // namespace

void TForm1::CreateMenu()
{
    auto* style = new TMenuStyle;
    style->setParent(this);
    auto* barStyle = new TMenuBarStyle;
    barStyle->setParent(this);
    MainMenu1 = new QMenuBar;
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setStyle(barStyle);
    MainMenu1->setNativeMenuBar(false);
    MainMenu1->setAccessibleName(Text(ApplicationTitle));

    auto submenu = [&](auto* parent, std::string_view name, std::string_view caption) {
        auto* menu = new QMenu(Text(caption), this);
        menu->setObjectName(Text(name) + "Menu");
        menu->menuAction()->setObjectName(Text(name));
        menu->setStyle(style);
        parent->addMenu(menu);
        FocusParentItemOnClose(menu);
        return menu;
    };
    auto commands = [&](const TCommandMenu& m) {
        QMenu* menu = submenu(MainMenu1, m.Name, m.Caption);
        for (const TCommandItem& it : m.Items) {
            if (!it.Command) {
                menu->addSeparator()->setObjectName(Text(it.Name));
                continue;
            }
            QAction* item = menu->addAction(Text(it.Caption));
            item->setObjectName(Text(it.Name));
            const THandler handler = HandlerOf(*it.Command);
            connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
        }
        return menu;
    };

    Game1 = commands(Form1Design.Game)->menuAction();

    const TOptionsMenu& o = Form1Design.Options;
    QMenu* options = submenu(MainMenu1, o.Name, o.Caption);
    for (const TOptionGroup& g : o.Groups) {
        QMenu* menu = submenu(options, g.Name, g.Caption);
        // Qt keeps one mark per group; the handler only reads the Tag.
        auto* group = new QActionGroup(menu);
        group->setObjectName(Text(g.Name) + "Group");
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (const TOptionItem& it : g.Items) {
            QAction* item = menu->addAction(Text(it.Caption));
            item->setObjectName(Text(it.Name));
            item->setCheckable(true);
            item->setChecked(it.CheckedAtStart);
            item->setData(it.Tag);
            group->addAction(item);
        }
        const THandler handler = HandlerOf(g.Id);
        connect(group, &QActionGroup::triggered, this, [this, handler](QAction* item) { (this->*handler)(item); });
    }

    commands(Form1Design.Help);

    // The game writes its status here; clicking it does nothing. A screen
    // reader finds it as the window's status bar, its figures in its name.
    auto* statusBar = new TStatusRow;
    statusBar->setObjectName("StatusRow");
    statusBar->setNativeMenuBar(false);
    statusBar->setAccessibleName("Score, best score and seconds left");
    SetAccessibleRole(statusBar, QAccessible::StatusBar);
    StatusRow = statusBar;
    auto* statusStyle = new TStatusBarStyle;
    statusStyle->setParent(this);
    statusBar->setStyle(statusStyle);
    const TStatusItem& status = Form1Design.Status;
    Score1 = statusBar->addAction(Text(status.First));
    Score1->setObjectName(Text(status.Name));

    setMenuWidget(new TMenuRows(MainMenu1, statusBar, Text(status.Widest), this));

    // F10 leads the keyboard into the menus, where the arrow keys take it on:
    // the menus are the game's only commands, and the keyboard reaches them all.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this, [this] {
        // First as Alt alone does, so that the bar holds the keyboard
        // from menu to menu rather than the field between two menus;
        // Qt offers that keyboard state by no call of its own.
        QWidget* at = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
        QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &over);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &up);
        MainMenu1->setActiveAction(Game1);
    });
}

} // namespace brellwin::ui
