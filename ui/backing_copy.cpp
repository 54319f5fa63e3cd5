// backing_copy.cpp: copying the canvas into the backing image, whole or only where it changed.
#include "backing_copy.h"

#include <algorithm>

namespace brellwin::ui {
namespace {

// Some platforms clear what they repaint to transparent before the paint,
// where the image has an alpha channel; every pixel of the canvas is opaque.
bool Kept(const QImage& target, QPoint at)
{
    return qAlpha(reinterpret_cast<const QRgb*>(target.constScanLine(at.y()))[at.x()]) == 255;
}

} // namespace

void TBackingCopy::Paint(TCanvas& canvas, QSize field, QImage& target, const QRegion& region, QPoint origin, int scale)
{
    if (region.isEmpty())
        return;
    const TPlace here{target.constBits(), target.bytesPerLine(), target.size(), origin, scale};
    const bool known = canvas.TakeDrawn(stale_);
    const bool whole = region.rectCount() == 1 && region.boundingRect().contains(QRect(QPoint(0, 0), field));
    // Rectangles that no repaint covers must not pile up without end.
    const bool few = stale_.size() <= MostStale;
    if (known && few && !whole && place_ == here && Kept(target, (region.begin()->topLeft() + origin) * scale)) {
        CopyStale(canvas, target, region, origin, scale);
        return;
    }
    for (const QRect& r : region)
        canvas.CopyTo(target, r, (r.topLeft() + origin) * scale, scale);
    stale_.clear();
    if (whole)
        place_ = here;
    else
        place_.reset();
}

void TBackingCopy::CopyStale(const TCanvas& canvas, QImage& target, const QRegion& region, QPoint origin, int scale)
{
    const QRect* first = region.begin();
    const QRect* last = region.end();
    auto kept = stale_.begin();
    for (const QRect& q : stale_) {
        int covered = 0;
        // The region's rectangles lie in bands, from the top down.
        const QRect* r = std::partition_point(first, last, [&](const QRect& band) { return band.bottom() < q.top(); });
        for (; r != last && r->top() <= q.bottom(); ++r) {
            // Most of a band lies left or right of q.
            if (r->right() < q.left() || r->left() > q.right())
                continue;
            const QRect part = q & *r;
            canvas.CopyTo(target, part, (part.topLeft() + origin) * scale, scale);
            covered += part.width() * part.height();
        }
        // A part outside the region waits for a later paint.
        if (covered != q.width() * q.height())
            *kept++ = q;
    }
    stale_.erase(kept, stale_.end());
}

} // namespace brellwin::ui
