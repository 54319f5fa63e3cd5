// mgmain.h: the main window Form1: the field, the menu bar, the tick timer and the game behind them.
#pragma once

#include <QMainWindow>
#include <QSize>

#include <array>
#include <cstdint>

#include "game.h"
#include "window.h"

namespace brellwin::ui {

class TAboutBox;
class TApplication;
class TField;
class TMenuItem;
class TTimer;

class TForm1 : public QMainWindow, public Window {
    Q_OBJECT
public:
    // Builds the window hidden, with the timer already on, runs FormCreate
    // with seed, then creates the dialog hidden.
    TForm1(TApplication& application, std::uint64_t seed);

    TApplication& Application;
    TField* Field;
    TTimer* Timer1;
    TAboutBox* AboutBox = nullptr;

    TMenuItem* Game1;
    TMenuItem* New1;
    TMenuItem* N1;
    TMenuItem* Exit1;
    TMenuItem* Options1;
    TMenuItem* Speed1;
    TMenuItem* Slow1;
    TMenuItem* Mid1;
    TMenuItem* Fast1;
    TMenuItem* Veryfast1;
    TMenuItem* Sheep1;
    TMenuItem* N20sheep1;
    TMenuItem* N30sheep1;
    TMenuItem* N50sheep1;
    TMenuItem* N100sheep1;
    TMenuItem* Timer2;
    TMenuItem* N60sec1;
    TMenuItem* N120sec1;
    TMenuItem* N180sec1;
    TMenuItem* N300sec1;
    TMenuItem* Help1;
    TMenuItem* Index1;
    TMenuItem* About1;
    TMenuItem* Score1;

    Game& GameCore() { return game_; }

    // Window, for the game.
    void SetBrushColor(TColor color) override;
    void FillRect(const TRect& r) override;
    void SetPixel(std::int16_t x, std::int16_t y, TColor color) override;
    std::int16_t ClientWidth() const override;
    std::int16_t ClientHeight() const override;
    void SetClientWidth(std::int16_t width) override;
    void SetClientHeight(std::int16_t height) override;
    void SetScoreCaption(const std::string& text) override;
    void SetTimerEnabled(bool enabled) override;
    void SetCommentCaption(const std::string& text) override;
    void ShowDialogModal() override;
    bool DialogVisible() const override;

public slots:
    // Each handler reports its own errors and never lets one out.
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
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenu();
    // Uncheck the group in order, check the Sender, give back its Tag.
    std::int16_t ChooseOption(const std::array<TMenuItem*, 4>& group, QObject* Sender);
    // Sizes the window so that the field takes size.
    void FitFieldTo(QSize size);
    void SetClientSize(QSize size);
    void FieldResized(QSize size);

    Game game_;
    // The size the game last worked with; a resize to it needs no FormResize.
    QSize gameSize_;
    // A too small size we already pushed back from, so as not to fight a
    // window manager that insists on it.
    QSize refusedSize_;
};

} // namespace brellwin::ui
