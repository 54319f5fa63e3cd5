// canvas_test.cpp: the backing image fills exactly what the game asks and reports just that for repainting.
#include <QTest>

#include <vector>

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
        QCOMPARE(ToRgb(0x00123456), qRgb(0x56, 0x34, 0x12));
        QCOMPARE(FromRgb(ToRgb(0x00123456)), TColor(0x00123456));
    }

    // A fill covers left..right-1 and top..bottom-1, clipped to the field,
    // and marks only what it covered.
    void fillCoversItsRectangleOnly_data()
    {
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("b");
        QTest::addColumn<QRect>("covered");
        QTest::newRow("sheep square") << 20 << 30 << 24 << 34 << QRect(20, 30, 4, 4);
        QTest::newRow("past the right edge") << 38 << 5 << 42 << 9 << QRect(38, 5, 2, 4);
        QTest::newRow("above and left") << -2 << -3 << 2 << 1 << QRect(0, 0, 2, 1);
        QTest::newRow("outside") << 50 << 50 << 54 << 54 << QRect();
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
        std::vector<QRect> marked;
        TCanvas canvas(QSize(40, 40), clGreen, [&](const QRect& rect) { marked.push_back(rect); });
        canvas.Brush.Color = clYellow;
        canvas.FillRect(TRect{std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)});
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const TColor want = covered.contains(x, y) ? clYellow : clGreen;
                if (canvas.Pixel(x, y) != want)
                    QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            }
        }
        if (covered.isEmpty())
            QVERIFY(marked.empty());
        else
            QCOMPARE(marked, std::vector<QRect>{covered});
    }

    void pixelOutsideIsIgnored()
    {
        std::vector<QRect> marked;
        TCanvas canvas(QSize(10, 10), clGreen, [&](const QRect& rect) { marked.push_back(rect); });
        canvas.SetPixel(4, 5, clWhite);
        canvas.SetPixel(10, 5, clWhite);
        canvas.SetPixel(-1, 0, clWhite);
        QCOMPARE(canvas.Pixel(4, 5), clWhite);
        QCOMPARE(canvas.Pixel(5, 4), clGreen);
        QCOMPARE(marked, std::vector<QRect>{QRect(4, 5, 1, 1)});
    }

    // A larger field keeps what was drawn and shows background beyond it.
    void resizeKeepsTheDrawing()
    {
        TCanvas canvas(QSize(10, 10), clGreen, [](const QRect&) {});
        canvas.SetPixel(9, 9, clRed);
        canvas.Brush.Color = clWhite;
        canvas.FillRect(TRect{8, 0, 10, 2});
        canvas.Resize(QSize(20, 5));
        QCOMPARE(canvas.Size(), QSize(20, 5));
        QCOMPARE(canvas.Pixel(9, 1), clWhite);
        QCOMPARE(canvas.Pixel(15, 1), clGreen);
        canvas.Resize(QSize(20, 15));
        QCOMPARE(canvas.Pixel(9, 9), clGreen);
    }
};

QTEST_GUILESS_MAIN(CanvasTest)
#include "canvas_test.moc"
