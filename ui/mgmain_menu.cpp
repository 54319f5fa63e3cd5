// mgmain_menu.cpp: Form1's menu tree, MainMenu1, item for item.
#include <QMenuBar>

#include "mgmain.h"
#include "menu_item.h"

namespace brellwin::ui {

void TForm1::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // A status item on the bar itself, as on the old platform, not in a corner.
    bar->setNativeMenuBar(false);

    auto item = [this](TMenuItem* parent, const char* name, const char* caption, std::int16_t tag = 0) {
        auto* it = new TMenuItem(name, caption, this);
        it->SetTag(tag);
        if (parent != nullptr)
            parent->Add(it);
        return it;
    };
    auto option = [&](TMenuItem* parent, const char* name, const char* caption, std::int16_t tag, bool checked) {
        TMenuItem* it = item(parent, name, caption, tag);
        it->SetChecked(checked);
        return it;
    };

    Game1 = item(nullptr, "Game1", "&Game");
    New1 = item(Game1, "New1", "&New");
    N1 = item(Game1, "N1", "-");
    Exit1 = item(Game1, "Exit1", "E&xit");

    Options1 = item(nullptr, "Options1", "&Options");
    Speed1 = item(Options1, "Speed1", "S&peed");
    Slow1 = option(Speed1, "Slow1", "&Slow", 4, false);
    Mid1 = option(Speed1, "Mid1", "&Mid", 7, true);
    Fast1 = option(Speed1, "Fast1", "&Fast", 10, false);
    Veryfast1 = option(Speed1, "Veryfast1", "&Veryfast", 15, false);
    Sheep1 = item(Options1, "Sheep1", "&Sheep");
    N20sheep1 = option(Sheep1, "N20sheep1", "&20 sheep", 20, false);
    N30sheep1 = option(Sheep1, "N30sheep1", "&30 sheep", 30, true);
    N50sheep1 = option(Sheep1, "N50sheep1", "&50 sheep", 50, false);
    N100sheep1 = option(Sheep1, "N100sheep1", "1&00 sheep", 100, false);
    Timer2 = item(Options1, "Timer2", "Timer");
    N60sec1 = option(Timer2, "N60sec1", "&60 sec", 1159, false);
    N120sec1 = option(Timer2, "N120sec1", "1&20 sec", 2299, true);
    N180sec1 = option(Timer2, "N180sec1", "1&80 sec", 3439, false);
    N300sec1 = option(Timer2, "N300sec1", "&300 sec", 5719, false);

    Help1 = item(nullptr, "Help1", "&Help");
    Index1 = item(Help1, "Index1", "&Index");
    About1 = item(Help1, "About1", "&About");

    // The game writes its status here; clicking it does nothing.
    Score1 = item(nullptr, "Score1", "0/0 T:120");

    for (TMenuItem* top : {Game1, Options1, Help1, Score1})
        bar->addAction(top);

    connect(New1, &TMenuItem::Click, this, &TForm1::New1Click);
    connect(Exit1, &TMenuItem::Click, this, &TForm1::Exit1Click);
    for (TMenuItem* it : {Slow1, Mid1, Fast1, Veryfast1})
        connect(it, &TMenuItem::Click, this, &TForm1::speedClick);
    for (TMenuItem* it : {N20sheep1, N30sheep1, N50sheep1, N100sheep1})
        connect(it, &TMenuItem::Click, this, &TForm1::sheepClick);
    for (TMenuItem* it : {N60sec1, N120sec1, N180sec1, N300sec1})
        connect(it, &TMenuItem::Click, this, &TForm1::timeClick);
    connect(Index1, &TMenuItem::Click, this, &TForm1::Index1Click);
    connect(About1, &TMenuItem::Click, this, &TForm1::About1Click);
}

} // namespace brellwin::ui
