// scale_test.cpp: Form1 and its dialog at twice the scale: the menu bar's lower edge and the OK glyph as sharp as at one device pixel a pixel.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "form_fixture.h"

using namespace brellwin::ui;

namespace {

// The place of the first pixel of row y that differs from the expected one.
template <typename Expected>
QString RowDiffers(const QImage& image, int y, Expected expected)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != expected(x))
            return QString("row %1 differs at %2: %3, not %4")
                .arg(y)
                .arg(x)
                .arg(image.pixel(x, y), 8, 16)
                .arg(expected(x), 8, 16);
    return {};
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT
private slots:
    void windowIsAtTwiceTheScale()
    {
        FormFixture f;
        QCOMPARE(f.form->devicePixelRatio(), 2.0);
    }

    // The bar's last row is a line across the whole window, each of its
    // pixels two by two device pixels of the line drawn at one device pixel a
    // pixel, and the row above it the bar's own ground: no half-pixel line
    // above the edge and no break in it at the end of an item.
    void menuBarEdgeIsSharp()
    {
        FormFixture f;
        QWidget* bar = f.form->menuWidget();
        QImage unscaled(bar->size(), QImage::Format_RGB32);
        bar->render(&unscaled);
        const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), bar->size() * 2);
        const int last = unscaled.height() - 1;
        QVERIFY2(unscaled.pixel(0, last) != unscaled.pixel(0, last - 1), "the bar has an edge of its own colour");
        for (int y = shown.height() - 3; y < shown.height(); ++y) {
            const QString differs = RowDiffers(shown, y, [&](int x) { return unscaled.pixel(x / 2, y / 2); });
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
    }

    // The glyph on the button is the 16 by 16 tick enlarged exactly, each
    // pixel two by two, where the toolkit would blur it.
    void okGlyphIsSharp()
    {
        FormFixture f;
        f.AboutBox()->ShowModal();
        QVERIFY(QTest::qWaitForWindowExposed(f.AboutBox()));
        auto* ok = f.AboutBox()->findChild<QPushButton*>("OKButton");
        const QImage shown = ok->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage glyph = QImage(":/ok.xpm").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(glyph.size(), QSize(16, 16));
        // Where every opaque pixel of the glyph shows as a block of four.
        auto sharpAt = [&](int left, int top) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb p = glyph.pixel(x / 2, y / 2);
                    if (qAlpha(p) == 255 && shown.pixel(left + x, top + y) != p)
                        return false;
                }
            return true;
        };
        int found = 0;
        for (int top = 0; top + 32 <= shown.height(); ++top)
            for (int left = 0; left + 32 <= shown.width() / 2; ++left)
                found += sharpAt(left, top);
        QCOMPARE(found, 1);
        f.AboutBox()->accept();
    }
};

int main(int argc, char** argv)
{
    // Before the application exists: the scale holds for every window.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scale_test.moc"
