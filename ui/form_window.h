// form_window.h: Form1 as the game's Window: drawing and sizes on the field's canvas, the rest asked of the form.
#pragma once

#include <string>

#include "canvas.h"
#include "mgmain.h"
#include "window.h"

namespace brellwin::ui {

class TForm1::TGameWindow final : public Window {
public:
    TGameWindow(TCanvas& canvas, TForm1& form) : canvas_(canvas), form_(form) {}

    void SetBrushColor(TColor color) override { canvas_.Brush.Color = color; }
    void FillRect(const TRect& r) override { canvas_.FillRect(r); }
    void SetPixel(std::int16_t x, std::int16_t y, TColor color) override { canvas_.SetPixel(x, y, color); }
    std::int16_t ClientWidth() const override { return static_cast<std::int16_t>(canvas_.Size().width()); }
    std::int16_t ClientHeight() const override { return static_cast<std::int16_t>(canvas_.Size().height()); }
    // The canvas takes the size at once, for the resize handler to go on
    // with; Form1 fits the window to it when the handler is done.
    void SetClientWidth(std::int16_t width) override { canvas_.Resize(QSize(width, canvas_.Size().height())); }
    void SetClientHeight(std::int16_t height) override { canvas_.Resize(QSize(canvas_.Size().width(), height)); }
    void SetScoreCaption(const std::string& text) override { form_.ShowScore(text); }
    void SetTimerEnabled(bool enabled) override { form_.SetTicking(enabled); }
    void SetCommentCaption(const std::string& text) override { form_.SetAboutComment(text); }
    void ShowDialogModal() override { form_.ShowAbout(); }
    bool DialogVisible() const override { return form_.AboutShowing(); }

private:
    TCanvas& canvas_;
    TForm1& form_;
};

} // namespace brellwin::ui
