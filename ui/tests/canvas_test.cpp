// canvas_test.cpp: the backing image fills exactly what the game asks and hands over what changed for repainting.
#include <QTest>

#include "canvas.h"

using namespace brellwin;
using namespace brellwin::ui;

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void coloursKeepTheirChannels()
    {
        QCOMPARE(ToRgb(clGreen), qRgb(0, 128, 0));
        QCOMPARE(ToRgb(clRed), qRgb(255, 0, 0));
        QCOMPARE(ToRgb(clYellow), qRgb(255, 255, 0));
        // Three different bytes show the order: a TColor has red in its lowest byte, so 0x123456
        // is red 0x56, green 0x34, blue 0x12. The way back must also drop the opaque alpha that
        // qRgb() adds.
        QCOMPARE(ToRgb(0x00123456), qRgb(0x56, 0x34, 0x12));
        QCOMPARE(FromRgb(ToRgb(0x00123456)), TColor(0x00123456));
    }

    // The brush starts white, as the replay's window's does: a fill before
    // the game chooses a colour is white in both.
    void brushStartsWhite()
    {
        TCanvas canvas(QSize(10, 10), clGreen);
        QCOMPARE(canvas.Brush.Color, clWhite);
        canvas.FillRect(TRect{1, 1, 3, 3});
        QCOMPARE(canvas.Pixel(2, 2), clWhite);
    }

    // A fill covers left..right-1 and top..bottom-1, clipped to the field.
    void fillCoversItsRectangleOnly_data()
    {
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("b");
        QTest::addColumn<QRect>("covered");
        QTest::newRow("sheep square") << 20 << 30 << 24 << 34 << QRect(20, 30, 4, 4);
        QTest::newRow("past the right edge") << 38 << 5 << 42 << 9 << QRect(38, 5, 2, 4);
        // From -2,-3 to 2,1 only columns 0 and 1 of row 0 lie on the field, hence 2 by 1.
        QTest::newRow("above and left") << -2 << -3 << 2 << 1 << QRect(0, 0, 2, 1);
        QTest::newRow("outside") << 50 << 50 << 54 << 54 << QRect();
        // Right is less than left here; the edges are not swapped, and nothing is drawn.
        QTest::newRow("inverted") << 10 << 10 << 6 << 14 << QRect();
        QTest::newRow("empty") << 10 << 10 << 10 << 14 << QRect();
    }
    void fillCoversItsRectangleOnly()
    {
        QFETCH(int, l);
        QFETCH(int, t);
        QFETCH(int, r);
        QFETCH(int, b);
        QFETCH(QRect, covered);
        TCanvas canvas(QSize(40, 40), clGreen);
        canvas.TakeChanged();
        canvas.Brush.Color = clYellow;
        // The columns hold int, and narrowing inside braces needs the explicit casts.
        canvas.FillRect(TRect{std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)});
        // Every pixel of the field is compared, so paint outside the rectangle fails as well as a
        // gap inside it.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const TColor want = covered.contains(x, y) ? clYellow : clGreen;
                if (canvas.Pixel(x, y) != want)
                    QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            }
        }
        const QRegion changed = canvas.TakeChanged();
        QCOMPARE(changed.isEmpty(), covered.isEmpty());
        // The region may be larger than the fill but must contain all of it.
        QCOMPARE(changed.intersected(covered), QRegion(covered));
    }

    // Everything drawn is repainted, within the 16-pixel tiles around it and
    // no further, and only once.
    void changedCoversWhatWasDrawnAndLittleElse()
    {
        TCanvas canvas(QSize(450, 350), clGreen);
        QCOMPARE(canvas.TakeChanged(), QRegion());
        // The square at 15,15 covers pixels 15 and 16 both ways and so touches four tiles; the one
        // at 446,346 ends on the field's last pixel.
        const QRect squares[] = {{20, 20, 4, 4}, {30, 21, 4, 4}, {446, 346, 4, 4}, {200, 0, 4, 4}, {15, 15, 2, 2}};
        QRegion drawn;
        for (const QRect& q : squares) {
            // QRect::right() is the last column inside, while TRect's right is one past it, hence
            // the + 1.
            canvas.FillRect(
                TRect{std::int16_t(q.left()), std::int16_t(q.top()), std::int16_t(q.right() + 1), std::int16_t(q.bottom() + 1)});
            drawn += q;
        }
        canvas.SetPixel(224, 174, clWhite);
        drawn += QRect(224, 174, 1, 1);
        const QRegion changed = canvas.TakeChanged();
        QCOMPARE(changed.intersected(drawn), drawn);
        QRegion tiles;
        for (const QRect& r : drawn) {
            // Integer division rounds down to the tile's start: for the square at 30,21, left 30
            // gives 16 and right 33 gives 32 + 15 = 47.
            const QPoint from(r.left() / 16 * 16, r.top() / 16 * 16);
            const QPoint to(r.right() / 16 * 16 + 15, r.bottom() / 16 * 16 + 15);
            tiles += QRect(from, to);
        }
        QCOMPARE(changed.subtracted(tiles), QRegion());
        // Whole tiles would join into five rectangles here: two in the top row, one in the row
        // below, one around 224,174 and one in the far corner.
        QVERIFY(changed.rectCount() <= 6);
        QCOMPARE(canvas.TakeChanged(), QRegion());
    }

    // Every fill and pixel is handed over as drawn, clipped to the field,
    // once, or joined to the one before where that adds no pixel; past the
    // few thousand it keeps, only that anything may have changed.
    void drawnRectanglesAreHandedOverOnce()
    {
        TCanvas canvas(QSize(40, 40), clGreen);
        std::vector<QRect> drawn;
        QVERIFY(canvas.TakeDrawn(drawn));
        canvas.FillRect(TRect{38, 5, 42, 9});
        canvas.SetPixel(3, 4, clWhite);
        canvas.SetPixel(40, 4, clWhite);
        QVERIFY(canvas.TakeDrawn(drawn));
        QCOMPARE(drawn, (std::vector<QRect>{QRect(38, 5, 2, 4), QRect(3, 4, 1, 1)}));
        drawn.clear();
        QVERIFY(canvas.TakeDrawn(drawn));
        QCOMPARE(drawn, std::vector<QRect>());
        // A pixel beside the last one joins it; one further away does not.
        canvas.Brush.Color = clYellow;
        canvas.FillRect(TRect{10, 10, 14, 14});
        canvas.FillRect(TRect{11, 10, 15, 14});
        canvas.FillRect(TRect{11, 11, 15, 15});
        canvas.SetPixel(17, 12, clRed);
        QVERIFY(canvas.TakeDrawn(drawn));
        QCOMPARE(drawn, (std::vector<QRect>{QRect(10, 10, 5, 5), QRect(17, 12, 1, 1)}));
        drawn.clear();
        for (int i = 0; i < 5000; ++i)
            canvas.SetPixel(i % 20 * 2, i / 20 % 40, clRed);
        QVERIFY(!canvas.TakeDrawn(drawn));
        QCOMPARE(drawn, std::vector<QRect>());
        canvas.SetPixel(1, 1, clRed);
        QVERIFY(canvas.TakeDrawn(drawn));
        QCOMPARE(drawn, std::vector<QRect>{QRect(1, 1, 1, 1)});
    }

    void pixelOutsideIsIgnored()
    {
        TCanvas canvas(QSize(10, 10), clGreen);
        canvas.TakeChanged();
        // On a field 10 wide the last column is 9, so 10 is the first one outside.
        canvas.SetPixel(10, 5, clWhite);
        canvas.SetPixel(-1, 0, clWhite);
        QCOMPARE(canvas.TakeChanged(), QRegion());
        canvas.SetPixel(4, 5, clWhite);
        QCOMPARE(canvas.Pixel(4, 5), clWhite);
        // The mirrored position would be white if x and y were swapped.
        QCOMPARE(canvas.Pixel(5, 4), clGreen);
        QVERIFY(canvas.TakeChanged().contains(QPoint(4, 5)));
    }

    // A copy into a window's image puts each pixel of the part asked for as a
    // square of the scale, background where the part passes the field's
    // edge, and touches nothing else.
    void copyEnlargesThePartAskedFor_data()
    {
        QTest::addColumn<QRect>("from");
        QTest::addColumn<int>("scale");
        QTest::newRow("inside, as it is") << QRect(2, 1, 5, 4) << 1;
        QTest::newRow("inside, twice") << QRect(2, 1, 5, 4) << 2;
        QTest::newRow("past the corner, three times") << QRect(7, 6, 6, 5) << 3;
        QTest::newRow("past the corner, as it is") << QRect(7, 6, 6, 5) << 1;
    }
    void copyEnlargesThePartAskedFor()
    {
        QFETCH(QRect, from);
        QFETCH(int, scale);
        TCanvas canvas(QSize(10, 10), clGreen);
        canvas.Brush.Color = clYellow;
        canvas.FillRect(TRect{3, 2, 5, 3});
        canvas.SetPixel(9, 9, clRed);
        canvas.SetPixel(2, 4, clWhite);
        QImage target(40, 40, QImage::Format_RGB32);
        const QRgb untouched = qRgb(255, 0, 255);
        target.fill(untouched);
        const QPoint to(3, 2);
        canvas.CopyTo(target, from, to, scale);
        const QRect covered(to, from.size() * scale);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = covered.contains(x, y);
                const QRgb want = inside
                                      ? ToRgb(canvas.Pixel(from.left() + (x - to.x()) / scale, from.top() + (y - to.y()) / scale))
                                      : untouched;
                if (target.pixel(x, y) != want)
                    QFAIL(qPrintable(QString("pixel %1,%2 is %3").arg(x).arg(y).arg(target.pixel(x, y), 8, 16)));
            }
    }

    // A larger field keeps what was drawn and shows background beyond it.
    void resizeKeepsTheDrawing()
    {
        TCanvas canvas(QSize(10, 10), clGreen);
        canvas.SetPixel(9, 9, clRed);
        canvas.Brush.Color = clWhite;
        canvas.FillRect(TRect{8, 0, 10, 2});
        canvas.Resize(QSize(20, 5));
        QCOMPARE(canvas.Size(), QSize(20, 5));
        QCOMPARE(canvas.Pixel(9, 1), clWhite);
        QCOMPARE(canvas.Pixel(15, 1), clGreen);
        // A resize marks the whole new field for repainting, not just the added part.
        QCOMPARE(canvas.TakeChanged(), QRegion(0, 0, 20, 5));
        canvas.Resize(QSize(20, 15));
        // This pixel was red until the height shrank to 5. What is cut off is lost, so growing
        // again brings background.
        QCOMPARE(canvas.Pixel(9, 9), clGreen);
        // Drawing after a resize is clipped to the new size.
        canvas.FillRect(TRect{18, 13, 30, 30});
        QCOMPARE(canvas.Pixel(19, 14), clWhite);
    }
};

// Only a core application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(CanvasTest)
#include "canvas_test.moc"
