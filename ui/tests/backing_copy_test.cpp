// backing_copy_test.cpp: a repaint into the backing image copies only what changed while the image still holds the rest, and everything asked otherwise.
#include <QPainter>
#include <QTest>

#include "backing_copy.h"

using namespace brellwin;
using namespace brellwin::ui;

namespace {

constexpr QSize Field(64, 48);
// What the image held at a pixel that the canvas never changed: a copy of
// the whole region would put the canvas's green there.
constexpr QRgb Planted = qRgb(255, 0, 255);

void Fill(TCanvas& canvas, TColor color, const QRect& r)
{
    canvas.Brush.Color = color;
    canvas.FillRect(
        TRect{std::int16_t(r.left()), std::int16_t(r.top()), std::int16_t(r.right() + 1), std::int16_t(r.bottom() + 1)});
}

// The first pixel of the field's part within region where the image is not
// the canvas, nor planted at the pixel given.
QString Differs(const TCanvas& canvas, const QImage& image, const QRegion& region, QPoint origin, int scale,
                std::optional<QPoint> planted = {})
{
    for (const QRect& r : region)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb want = planted == QPoint(x, y) ? Planted : ToRgb(canvas.Pixel(x, y));
                const QPoint at = (QPoint(x, y) + origin) * scale;
                const QRgb shown = image.pixel(at);
                if (shown != want)
                    return QString("pixel %1,%2 is %3, not %4").arg(x).arg(y).arg(shown, 8, 16).arg(want, 8, 16);
            }
    return {};
}

} // namespace

class BackingCopyTest : public QObject {
    Q_OBJECT
private slots:
    // After a copy of the whole field, a repaint copies what the canvas
    // drew and what was covered, and leaves the rest of the image as it was;
    // where the image may no longer hold the canvas, it copies all it is
    // asked.
    void repaintCopiesWhatChanged_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("onlyChanged");
        QTest::newRow("nothing") << "nothing" << 1 << true;
        QTest::newRow("nothing, twice the scale") << "nothing" << 2 << true;
        QTest::newRow("covered") << "covered" << 1 << true;
        QTest::newRow("cleared") << "cleared" << 1 << false;
        QTest::newRow("cleared, twice the scale") << "cleared" << 2 << false;
        QTest::newRow("moved") << "moved" << 1 << false;
        QTest::newRow("another image") << "another image" << 1 << false;
        QTest::newRow("more drawn than kept") << "more drawn" << 1 << false;
        QTest::newRow("more covered than kept") << "more covered" << 1 << false;
    }
    void repaintCopiesWhatChanged()
    {
        QFETCH(QString, between);
        QFETCH(int, scale);
        QFETCH(bool, onlyChanged);
        TCanvas canvas(Field, clGreen);
        TBackingCopy backing;
        QImage image(QSize(80, 60) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPoint origin(8, 6);
        backing.Paint(canvas, Field, image, QRegion(QRect(QPoint(0, 0), Field)), origin, scale);
        QVERIFY2(Differs(canvas, image, QRect(QPoint(0, 0), Field), origin, scale).isEmpty(), "the whole field");

        Fill(canvas, clYellow, QRect(10, 10, 4, 4));
        canvas.SetPixel(40, 30, clRed);
        const QRegion asked = QRegion(0, 0, 48, 32) + QRegion(32, 16, 32, 32);
        if (between == "covered") {
            QPainter(&image).fillRect(QRect((QPoint(20, 20) + origin) * scale, QSize(3, 3) * scale), Qt::black);
            backing.Covered(QRect(20, 20, 3, 3));
        } else if (between == "cleared") {
            QPainter clear(&image);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : asked)
                clear.fillRect(QRect((r.topLeft() + origin) * scale, r.size() * scale), Qt::transparent);
        } else if (between == "moved") {
            origin += QPoint(1, 0);
        } else if (between == "another image") {
            image = image.copy();
        } else if (between == "more covered") {
            // Outside the region asked, so that no repaint takes them.
            for (int i = 0; i < 5000; ++i)
                backing.Covered(QRect(0, 40, 4, 4));
        } else if (between == "more drawn") {
            // Pixels apart, so that none joins the one before.
            for (int i = 0; i < 5000; ++i)
                canvas.SetPixel(48 + i % 8 * 2, 34 + i / 8 % 7 * 2, i % 2 == 0 ? clWhite : clYellow);
        }
        const QPoint planted(30, 5);
        image.setPixel((planted + origin) * scale, Planted);
        const QImage before = image.copy();
        backing.Paint(canvas, Field, image, asked, origin, scale);
        QString differs = Differs(canvas, image, asked, origin, scale, onlyChanged ? std::optional(planted) : std::nullopt);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // Nothing outside the region asked.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!asked.contains(QPoint(x / scale, y / scale) - origin) && image.pixel(x, y) != before.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel %1,%2 outside the region changed").arg(x).arg(y)));

        // Then a part not asked before, nothing drawn since: the image holds
        // the canvas there only if it held the whole field all along.
        const QRegion rest(0, 32, 32, 16);
        const QPoint plantedAgain(5, 40);
        image.setPixel((plantedAgain + origin) * scale, Planted);
        backing.Paint(canvas, Field, image, rest, origin, scale);
        differs = Differs(canvas, image, rest, origin, scale, onlyChanged ? std::optional(plantedAgain) : std::nullopt);
        QVERIFY2(differs.isEmpty(), qPrintable("then " + differs));
    }

    // What the canvas drew across the edge of a repaint's region is copied
    // within it at once, and the rest with a later repaint that covers it.
    void drawingAcrossTheRegionsEdgeIsCopiedInTwo()
    {
        TCanvas canvas(Field, clGreen);
        TBackingCopy backing;
        QImage image(Field, QImage::Format_RGB32);
        backing.Paint(canvas, Field, image, QRegion(QRect(QPoint(0, 0), Field)), QPoint(), 1);
        Fill(canvas, clWhite, QRect(44, 20, 8, 4));
        const QRect left(0, 0, 48, 48);
        const QRect right(48, 0, 16, 48);
        image.setPixel(56, 40, Planted);
        backing.Paint(canvas, Field, image, QRegion(left), QPoint(), 1);
        QCOMPARE(image.pixel(47, 21), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(48, 21), qRgb(0, 128, 0));
        backing.Paint(canvas, Field, image, QRegion(right), QPoint(), 1);
        const QString differs = Differs(canvas, image, right, QPoint(), 1, QPoint(56, 40));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
};

QTEST_GUILESS_MAIN(BackingCopyTest)
#include "backing_copy_test.moc"
