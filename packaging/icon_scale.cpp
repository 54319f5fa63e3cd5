// icon_scale.cpp: draws the larger icon sizes from the 32x32 icon, each pixel a square block, and checks them.
//
//   brellwin-icon-scale scale SMALL LARGE FACTOR   writes LARGE as SMALL enlarged FACTOR times
//   brellwin-icon-scale check SMALL LARGE FACTOR   exits 1 unless LARGE is exactly that enlargement
//
// Nearest-neighbour at an integer factor keeps the hard edges of a 16-colour
// picture; any smoothing would blur them into colours the icon never had.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "brellwin-icon-scale: %s\n", qPrintable(message));
    return 1;
}

QImage Load(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Enlarge(const QImage& small, int factor)
{
    QImage large(small.width() * factor, small.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, small.pixel(x / factor, y / factor));
    return large;
}

// The first pixel where LARGE is not SMALL enlarged, or an empty string.
QString Difference(const QImage& small, const QImage& large, int factor)
{
    if (large.width() != small.width() * factor || large.height() != small.height() * factor)
        return QString("is %1x%2, not %3x%4")
            .arg(large.width())
            .arg(large.height())
            .arg(small.width() * factor)
            .arg(small.height() * factor);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            const QRgb want = small.pixel(x / factor, y / factor);
            const QRgb got = large.pixel(x, y);
            // Fully transparent pixels may differ in their unseen colour.
            if (got != want && (qAlpha(got) != 0 || qAlpha(want) != 0))
                return QString("pixel (%1,%2) is #%3, not #%4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QChar('0'))
                    .arg(want, 8, 16, QChar('0'));
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Fail("usage: brellwin-icon-scale scale|check SMALL LARGE FACTOR");
    const QString mode = argv[1];
    const QString smallPath = argv[2];
    const QString largePath = argv[3];
    const int factor = std::atoi(argv[4]);
    if (factor < 1 || factor > 64)
        return Fail(QString("the factor must be a whole number from 1 to 64, not %1").arg(argv[4]));

    const QImage small = Load(smallPath);
    if (small.isNull())
        return Fail("cannot read " + smallPath);

    if (mode == "scale") {
        if (!Enlarge(small, factor).save(largePath, "PNG"))
            return Fail("cannot write " + largePath);
        return 0;
    }
    if (mode == "check") {
        const QImage large = Load(largePath);
        if (large.isNull())
            return Fail("cannot read " + largePath);
        const QString diff = Difference(small, large, factor);
        if (!diff.isEmpty())
            return Fail(largePath + " " + diff);
        std::printf("%s is %s enlarged %d times\n", qPrintable(largePath), qPrintable(smallPath), factor);
        return 0;
    }
    return Fail("unknown mode " + mode + ": scale or check");
}
