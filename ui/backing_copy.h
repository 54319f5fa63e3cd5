// backing_copy.h: the field's place in the window's backing image, kept as the canvas by copying only what changed.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>
#include <vector>

#include "canvas.h"

namespace brellwin::ui {

// After a copy of the whole field, the backing image holds the canvas but
// where the canvas drew since, or something else drew over it; while the
// field paints into the same image at the same place, a repaint copies
// those rectangles alone: a tick's few hundred small squares rather than
// the tiles around them.
class TBackingCopy {
public:
    // Paints region, in the field's pixels, of a field of this size into
    // target, a 32-bit image of scale device pixels a pixel where the
    // field's top left lies at origin (the image's own pixels, unscaled),
    // and which holds all of it.
    void Paint(TCanvas& canvas, QSize field, QImage& target, const QRegion& region, QPoint origin, int scale);

    // Something other than the canvas was drawn over r in the last image
    // painted.
    void Covered(const QRect& r) { stale_.push_back(r); }

private:
    struct TPlace {
        const uchar* Bits;
        qsizetype BytesPerLine;
        QSize Size;
        QPoint Origin;
        int Scale;
        bool operator==(const TPlace&) const = default;
    };

    void CopyStale(const TCanvas& canvas, QImage& target, const QRegion& region, QPoint origin, int scale);

    static constexpr std::size_t MostStale = 4096;
    // Where the image holds the canvas but in stale_; none until a copy of
    // the whole field.
    std::optional<TPlace> place_;
    std::vector<QRect> stale_;
};

} // namespace brellwin::ui
