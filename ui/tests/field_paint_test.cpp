// field_paint_test.cpp: what the window shows of the field is the canvas after every repaint, however little each one copies.
#include <QBackingStore>
#include <QTest>

#include <optional>

#include "form_fixture.h"

using namespace brellwin::ui;

namespace {

// The field as the window shows it: its part of the backing image, the one
// picture every platform hands over to the display.
QImage Shown(const FormFixture& f)
{
    QPaintDevice* device = f.form->backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return {};
    const auto& window = *static_cast<const QImage*>(device);
    const QPoint at = f.Field()->mapTo(f.form.get(), QPoint(0, 0));
    return window.copy(QRect(at, f.Field()->Canvas.Size())).convertToFormat(QImage::Format_RGB32);
}

// The first pixel of the field where the window differs from the canvas,
// outside the keyboard shepherd's mark.
QString Differs(const FormFixture& f)
{
    TField* field = f.Field();
    const QImage& canvas = field->Canvas.Image();
    const QImage shown = Shown(f);
    if (shown.size() != canvas.size())
        return QString("the window shows %1 by %2").arg(shown.width()).arg(shown.height());
    const std::optional<QPoint> mark = field->Mark();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (shown.pixel(x, y) != canvas.pixel(x, y) && !(mark && TField::MarkRect(*mark).contains(x, y)))
                return QString("pixel %1,%2 shows %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(canvas.pixel(x, y), 8, 16);
    return {};
}

// The mark's ring shows black six pixels right of its centre.
bool RingShown(const FormFixture& f, QPoint mark)
{
    const QPoint at = mark + QPoint(6, 0);
    return Shown(f).pixel(at.x(), at.y()) == qRgb(0, 0, 0);
}

} // namespace

class FieldPaintTest : public QObject {
    Q_OBJECT
private slots:
    // Tick after tick, each repaint copying only what the ticks drew.
    void windowShowsTheCanvasTickAfterTick()
    {
        FormFixture f;
        f.State().TicksLeft = 2000;
        for (int round = 0; round < 20; ++round) {
            f.Ticks(1 + round % 3);
            QCoreApplication::processEvents();
            const QString differs = Differs(f);
            QVERIFY2(differs.isEmpty(), qPrintable(QString("after round %1: %2").arg(round).arg(differs)));
        }
    }

    // The mark is drawn over the canvas in the window; where it was, the
    // canvas shows again once it moves on or goes.
    void markLeavesNothingBehind()
    {
        FormFixture f;
        f.State().TicksLeft = 2000;
        TField* field = f.Field();
        for (const std::optional<QPoint> mark : {std::optional(QPoint(100, 100)), std::optional(QPoint(104, 101)),
                                                 std::optional(QPoint(300, 200)), std::optional<QPoint>()}) {
            field->SetMark(mark);
            f.Ticks(1);
            QCoreApplication::processEvents();
            if (mark)
                QVERIFY(RingShown(f, *mark));
            const QString differs = Differs(f);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
    }

    // More drawing than the canvas keeps track of between two repaints, and
    // a new size: the window shows the canvas all the same.
    void manyTicksUnpaintedAndANewSize()
    {
        FormFixture f;
        f.State().TicksLeft = 2000;
        f.Ticks(60);
        QCoreApplication::processEvents();
        QString differs = Differs(f);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        f.Ticks(2);
        QCoreApplication::processEvents();
        differs = Differs(f);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        f.form->resize(f.form->size() + QSize(60, 40));
        QTRY_COMPARE(f.Field()->Canvas.Size(), QSize(510, 390));
        for (int round = 0; round < 3; ++round) {
            f.Ticks(2);
            QCoreApplication::processEvents();
            differs = Differs(f);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
    }
};

QTEST_MAIN(FieldPaintTest)
#include "field_paint_test.moc"
