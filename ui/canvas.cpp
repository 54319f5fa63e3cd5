// canvas.cpp: filling and pixels on the field's backing image.
#include "canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace brellwin::ui {

// The first fill is not marked as a change, so TakeChanged() returns an empty region until
// something is drawn or resized.
TCanvas::TCanvas(QSize size, TColor background) : image_(size, QImage::Format_RGB32), background_(background)
{
    image_.fill(ToRgb(background_));
    SizeTiles();
}

void TCanvas::SizeTiles()
{
    // Rounded up, so that a partial tile at the edge counts: a width of 100 gives (100 + 15) / 16
    // = 7 columns, the last only 4 pixels wide.
    tileColumns_ = (image_.width() + TileSize - 1) / TileSize;
    tileRows_ = (image_.height() + TileSize - 1) / TileSize;
    tiles_.assign(static_cast<std::size_t>(tileColumns_) * static_cast<std::size_t>(tileRows_), 0);
}

void TCanvas::FillRect(const TRect& r)
{
    // An inverted rectangle covers nothing; Qt would normalise it.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    // Built from width and height, because QRect's right() and bottom() are the last pixels
    // inside; hence the <= and the + 1 below.
    const QRect area = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top) & image_.rect();
    if (area.isEmpty())
        return;
    const QRgb rgb = ToRgb(Brush.Color);
    // The lines once: each scanLine asks whether the image is shared.
    uchar* bits = image_.bits();
    const qsizetype perLine = image_.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * perLine);
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
    Changed(area);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (!image_.rect().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(color);
    Changed(QRect(x, y, 1, 1));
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
        // The painter must end before its image is moved from, so it has a scope of its own.
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    // The grid must fit the new image before Changed() indexes it; the old marks go, but the whole
    // image is marked next.
    SizeTiles();
    Changed(image_.rect());
}

// This record is separate from the tiles: taking one leaves the other as it was. After a loss the
// list starts afresh, so the next call can succeed.
bool TCanvas::TakeDrawn(std::vector<QRect>& into)
{
    const bool kept = !drawnLost_;
    if (kept)
        into.insert(into.end(), drawn_.begin(), drawn_.end());
    drawn_.clear();
    drawnLost_ = false;
    return kept;
}

void TCanvas::CopyTo(QImage& target, const QRect& from, QPoint to, int scale) const
{
    const QRgb ground = ToRgb(background_);
    // When from misses the image this is empty, with bottom above top, and every row below is
    // filled with background.
    const QRect inside = from & image_.rect();
    const std::size_t rowBytes = static_cast<std::size_t>(from.width() * scale) * sizeof(QRgb);
    uchar* targetBits = target.bits();
    const qsizetype targetLine = target.bytesPerLine();
    auto targetRow = [&](int y) { return reinterpret_cast<QRgb*>(targetBits + y * targetLine) + to.x(); };
    const uchar* bits = image_.constBits();
    const qsizetype perLine = image_.bytesPerLine();
    for (int y = from.top(); y <= from.bottom(); ++y) {
        // With scale 2, from.top() 10 and to.y() 5, row 12 lands on target rows 9 and 10.
        const int top = to.y() + (y - from.top()) * scale;
        QRgb* line = targetRow(top);
        if (y < inside.top() || y > inside.bottom()) {
            std::fill(line, line + from.width() * scale, ground);
        } else if (scale == 1 && inside == from) {
            std::memcpy(line, bits + y * perLine + from.left() * sizeof(QRgb), rowBytes);
        } else {
            const auto* source = reinterpret_cast<const QRgb*>(bits + y * perLine);
            QRgb* out = line;
            for (int x = from.left(); x <= from.right(); ++x, out += scale)
                std::fill(out, out + scale, x >= inside.left() && x <= inside.right() ? source[x] : ground);
        }
        // The other rows of a square are the first one again.
        for (int i = 1; i < scale; ++i)
            std::memcpy(targetRow(top + i), line, rowBytes);
    }
}

// Only the newest rectangle is tried: 10 by 10 squares at x 0 and 2 join, as 120 pixels are no
// more than 200; at x 0 and 50 the union is 600, so they stay apart.
void TCanvas::Drawn(const QRect& r)
{
    // A sheep is cleared and drawn again a pixel or two away: one rectangle
    // round both is a copy fewer and no more pixels.
    auto area = [](const QRect& a) { return a.width() * a.height(); };
    if (!drawn_.empty()) {
        const QRect both = drawn_.back() | r;
        if (area(both) <= area(drawn_.back()) + area(r)) {
            drawn_.back() = both;
            return;
        }
    }
    // With the list full, a rectangle that cannot be joined empties it and is itself dropped;
    // Changed() then records no more until TakeDrawn() resets the flag.
    drawnLost_ = drawn_.size() == MostDrawn;
    if (drawnLost_)
        drawn_.clear();
    else
        drawn_.push_back(r);
}

// r must lie inside the image, since the tile indices are not checked; callers clip first.
void TCanvas::Changed(const QRect& r)
{
    if (r.isEmpty())
        return;
    if (!drawnLost_)
        Drawn(r);
    // Both ends count: pixels 10 to 19 mark tiles 0 and 1.
    for (int ty = r.top() / TileSize; ty <= r.bottom() / TileSize; ++ty)
        for (int tx = r.left() / TileSize; tx <= r.right() / TileSize; ++tx)
            tiles_[static_cast<std::size_t>(ty * tileColumns_ + tx)] = 1;
    any_ = true;
}

QRegion TCanvas::TakeChanged()
{
    if (!any_)
        return {};
    any_ = false;
    // Runs of changed tiles, row by row: already the banded form QRegion keeps.
    rects_.clear();
    for (int ty = 0; ty < tileRows_; ++ty) {
        std::uint8_t* row = tiles_.data() + ty * tileColumns_;
        for (int tx = 0; tx < tileColumns_;) {
            if (row[tx] == 0) {
                ++tx;
                continue;
            }
            const int start = tx;
            // Marks are cleared as the run is read, leaving the grid clean for the next call.
            while (tx < tileColumns_ && row[tx] != 0)
                row[tx++] = 0;
            // Marks 0 1 1 0 1 give runs at x 16, 32 wide, and x 64, 16 wide; the clip trims tiles
            // that overhang the edge.
            rects_.push_back(QRect(start * TileSize, ty * TileSize, (tx - start) * TileSize, TileSize) & image_.rect());
        }
    }
    QRegion region;
    region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    return region;
}

} // namespace brellwin::ui
