// mgmain_menu.cpp: Form1's menu tree, MainMenu1, and the status item after it.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "menu_rows.h"
#include "menu_style.h"
#include "mgmain.h"
#include "options.h"

namespace brellwin::ui {
namespace {

QString Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Wider than any status caption a game shows, so the rows stay put.
constexpr char WidestStatus[] = "-888/-888 T:888";

} // namespace

void TForm1::CreateMenu()
{
    auto* style = new TMenuStyle;
    style->setParent(this);
    MainMenu1 = new QMenuBar;
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setNativeMenuBar(false);

    auto submenu = [&](auto* parent, std::string_view name, std::string_view caption) {
        auto* menu = new QMenu(Text(caption), this);
        menu->setObjectName(Text(name) + "Menu");
        menu->menuAction()->setObjectName(Text(name));
        menu->setStyle(style);
        parent->addMenu(menu);
        return menu;
    };
    auto command = [&](QMenu* menu, const char* name, const char* caption, void (TForm1::*handler)(QObject*)) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
        return item;
    };

    QMenu* game = submenu(MainMenu1, "Game1", "&Game");
    Game1 = game->menuAction();
    command(game, "New1", "&New", &TForm1::New1Click);
    game->addSeparator()->setObjectName("N1");
    command(game, "Exit1", "E&xit", &TForm1::Exit1Click);

    QMenu* options = submenu(MainMenu1, "Options1", "&Options");
    for (const TOptionGroup& g : OptionGroups) {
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
        void (TForm1::*handler)(QObject*) = g.Id == OptionGroupId::Speed   ? &TForm1::speedClick
                                            : g.Id == OptionGroupId::Sheep ? &TForm1::sheepClick
                                                                           : &TForm1::timeClick;
        connect(group, &QActionGroup::triggered, this, [this, handler](QAction* item) { (this->*handler)(item); });
    }

    QMenu* help = submenu(MainMenu1, "Help1", "&Help");
    command(help, "Index1", "&Index", &TForm1::Index1Click);
    command(help, "About1", "&About", &TForm1::About1Click);

    // The game writes its status here; clicking it does nothing.
    auto* statusBar = new QMenuBar;
    statusBar->setObjectName("StatusRow");
    statusBar->setNativeMenuBar(false);
    auto* statusStyle = new TStatusBarStyle;
    statusStyle->setParent(this);
    statusBar->setStyle(statusStyle);
    Score1 = statusBar->addAction("0/0 T:120");
    Score1->setObjectName("Score1");

    setMenuWidget(new TMenuRows(MainMenu1, statusBar, WidestStatus, this));

    // F10 leads the keyboard into the menus, as on the old platform.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(Game1); });
}

} // namespace brellwin::ui
