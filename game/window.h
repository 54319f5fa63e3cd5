// window.h: everything the game asks of its window, and nothing more.
#pragma once

#include <cstdint>
#include <string>

namespace brellwin {

// A colour as 0x00BBGGRR.
using TColor = std::uint32_t;

inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clRed = 0x000000FF;

// A rectangle in client pixels; right and bottom are exclusive.
struct TRect {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// The main window as the game sees it. The game calls these from its
// handlers, on the one GUI thread, in the order its rules give; the window
// reports back through Game's event functions (FormResize, FormMouseMove,
// Timer1Timer, DialogClosed, ...). Errors the window raises derive from
// brellwin::Exception.
class Window {
public:
    virtual ~Window() = default;

    // Canvas: set the brush used by FillRect.
    virtual void SetBrushColor(TColor color) = 0;
    // Canvas: fill r (left..right-1, top..bottom-1) with the brush colour.
    // Parts outside the client area are clipped.
    virtual void FillRect(const TRect& r) = 0;
    // Canvas: set one pixel; a pixel outside the client area is ignored.
    virtual void SetPixel(std::int16_t x, std::int16_t y, TColor color) = 0;

    // The client area's current size in pixels.
    virtual std::int16_t ClientWidth() const = 0;
    virtual std::int16_t ClientHeight() const = 0;
    // Resize the window so that its client area takes this width (height).
    // ClientWidth() (ClientHeight()) returns the new value at once. The
    // game calls these from FormResize, which then goes on with the new
    // size; the window need not run FormResize again for this change.
    virtual void SetClientWidth(std::int16_t width) = 0;
    virtual void SetClientHeight(std::int16_t height) = 0;

    // The status item at the end of the menu bar.
    virtual void SetScoreCaption(const std::string& text) = 0;
    // Start (true) or stop (false) the 50 ms tick timer.
    virtual void SetTimerEnabled(bool enabled) = 0;

    // The dialog's score line.
    virtual void SetCommentCaption(const std::string& text) = 0;
    // Open the dialog modally and return at once: the main window is
    // disabled while it is open, the timer goes on, and when the player
    // presses OK the window closes it and calls Game::DialogClosed().
    // Throws EInvalidOperation when the dialog is already visible.
    virtual void ShowDialogModal() = 0;
    virtual bool DialogVisible() const = 0;
};

} // namespace brellwin
