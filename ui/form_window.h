// form_window.h: Form1 as the game's Window: its canvas, sizes, status item, timer and dialog.
#pragma once

#include <string>

#include "mgmain.h"
#include "window.h"

namespace brellwin::ui {

class TForm1::TGameWindow final : public Window {
public:
    explicit TGameWindow(TForm1& form) : form_(form) {}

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

private:
    void SetClientSize(QSize size);

    TForm1& form_;
};

} // namespace brellwin::ui
