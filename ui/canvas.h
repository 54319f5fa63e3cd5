// canvas.h: the field's drawing surface, a backing image of the client area.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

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

// Every fill and pixel writes into the image at once and reports just the
// rectangle it touched, so the widget repaints only that.
class TCanvas {
public:
    struct TBrush {
        TColor Color = clGreen;
    };

    using ChangedFn = std::function<void(const QRect&)>;

    TCanvas(QSize size, TColor background, ChangedFn changed);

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

private:
    QImage image_;
    TColor background_;
    ChangedFn changed_;
};

} // namespace brellwin::ui
