// canvas.cpp: filling and pixels on the field's backing image.
#include "canvas.h"

#include <QPainter>

#include <algorithm>

#include <utility>

namespace brellwin::ui {

TCanvas::TCanvas(QSize size, TColor background, ChangedFn changed)
    : image_(size, QImage::Format_RGB32), background_(background), changed_(std::move(changed))
{
    image_.fill(ToRgb(background_));
}

void TCanvas::FillRect(const TRect& r)
{
    // An inverted rectangle covers nothing; Qt would normalise it.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    const QRect area = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top) & image_.rect();
    if (area.isEmpty())
        return;
    const QRgb rgb = ToRgb(Brush.Color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
    changed_(area);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (!image_.rect().contains(x, y))
        return;
    image_.setPixel(x, y, ToRgb(color));
    changed_(QRect(x, y, 1, 1));
}

TColor TCanvas::Pixel(int x, int y) const
{
    return image_.rect().contains(x, y) ? FromRgb(image_.pixel(x, y)) : background_;
}

void TCanvas::Resize(QSize size)
{
    if (size == image_.size())
        return;
    QImage next(size, QImage::Format_RGB32);
    next.fill(ToRgb(background_));
    {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    changed_(image_.rect());
}

} // namespace brellwin::ui
