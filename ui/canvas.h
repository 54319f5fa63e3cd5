// canvas.h: the field's drawing surface, a backing image of the client area.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <vector>

#include "window.h"

namespace brellwin::ui {

// The game's 0x00BBGGRR colour as the image's 0xAARRGGBB pixel.
constexpr QRgb ToRgb(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr TColor FromRgb(QRgb p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// Every fill and pixel writes into the image at once and notes the rectangle
// it touched; TakeChanged() hands the notes over, so that the widget repaints
// once per event, and only there.
class TCanvas {
public:
    struct TBrush {
        // White until the game chooses a colour, as in every window the game
        // draws on, so that a fill before any choice looks the same in each.
        TColor Color = clWhite;
    };

    TCanvas(QSize size, TColor background);

    TBrush Brush;

    // Left..right-1, top..bottom-1, clipped to the image.
    void FillRect(const TRect& r);
    // Pixels[x, y] := color; outside the image nothing happens.
    void SetPixel(int x, int y, TColor color);
    TColor Pixel(int x, int y) const;

    // The client area changed size: what still fits is kept, the rest is
    // background, as the platform would paint a newly uncovered part.
    void Resize(QSize size);
    QSize Size() const { return image_.size(); }
    const QImage& Image() const { return image_; }

    // What changed since the last call, in few rectangles.
    QRegion TakeChanged();

    // Adds to into rectangles that hold every one drawn since the last
    // call, a rectangle drawn beside the last one joined to it where that
    // adds no pixel, and forgets them: false, with none added, when there
    // were more than it keeps, and anything may have changed.
    bool TakeDrawn(std::vector<QRect>& into);

    // Copies the part from of the field into a 32-bit image of opaque pixels
    // at the pixel to, each pixel as a square of scale by scale; what lies
    // beyond the field is background. The target must hold all of it.
    void CopyTo(QImage& target, const QRect& from, QPoint to, int scale) const;

private:
    void Changed(const QRect& r);
    void Drawn(const QRect& r);
    // The tile grid for the image's size, every tile unmarked.
    void SizeTiles();

    // The image in square tiles, each marked when anything in it changed:
    // a repaint of a few dozen rectangles costs far less than of hundreds.
    static constexpr int TileSize = 16;

    QImage image_;
    TColor background_;
    int tileColumns_ = 0;
    int tileRows_ = 0;
    std::vector<std::uint8_t> tiles_;
    bool any_ = false;
    std::vector<QRect> rects_;
    // A window that never paints would let the list grow without end.
    static constexpr std::size_t MostDrawn = 4096;
    std::vector<QRect> drawn_;
    bool drawnLost_ = false;
};

} // namespace brellwin::ui
