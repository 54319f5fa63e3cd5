// mgmain.h: the main window Form1: the field, the menu bar, the tick timer and the game behind them.
#pragma once

#include <QMainWindow>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>

#include "game.h"

class QAction;
class QMenuBar;
class QTimer;

namespace brellwin::ui {

class TAboutBox;
class TApplication;
class TField;
class TFieldKeys;
class TGameSound;
class THelp;

// The game draws on Form1 through a private adapter, which paints on the
// field's canvas and asks the form for the rest; the widgets are the form's
// children, found by their design names (Field, Timer1, Score1, AboutBox, ...).
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window hidden, with the timer already on, runs FormCreate
    // with seed, then creates the dialog hidden. Help/Index shows help.
    TForm1(TApplication& application, THelp& help, std::uint64_t seed);
    ~TForm1() override;

    Game& GameCore() { return game_; }

public slots:
    // The window's handlers. Each reports its own errors and never lets one
    // out, and the field repaints what it drew once it is done.
    void Timer1Timer();
    void FormResize();
    void FormMouseMove(int x, int y);
    void New1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void speedClick(QObject* Sender);
    void sheepClick(QObject* Sender);
    void timeClick(QObject* Sender);
    void Index1Click(QObject* Sender);
    void About1Click(QObject* Sender);
    void DialogClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class TGameWindow;

    void CreateMenu();
    // The field's keys: the keyboard shepherd and the sound (mgmain_keys.cpp).
    void CreateFieldKeys();
    void WalkShepherd();
    void ShepherdTo(int x, int y);
    template <typename Handler>
    void Run(Handler&& handler);
    // The window's size for a field of this size, the menu rows above it.
    QSize WindowSizeFor(QSize field) const;
    // Once the current event is done, sizes the window to the canvas.
    void FitWindowLater();

    // What the game asks of the window beyond its canvas.
    void ShowScore(const std::string& text);
    void SetTicking(bool enabled);
    void SetAboutComment(const std::string& text);
    void ShowAbout();
    bool AboutShowing() const;

    TApplication& Application;
    THelp& Help;
    TField* Field;
    QTimer* Timer1;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Game1 = nullptr;
    QMenuBar* StatusRow = nullptr;
    QAction* Score1 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TFieldKeys* FieldKeys = nullptr;
    TGameSound* Sound = nullptr;

    std::unique_ptr<TGameWindow> window_;
    Game game_;
    bool fitPending_ = false;
};

} // namespace brellwin::ui
