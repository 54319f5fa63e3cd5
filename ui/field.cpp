// field.cpp: painting the field from its backing image, and its pointer and size events.
#include "field.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include <cmath>

namespace brellwin::ui {

TField::TField(QSize clientSize, TColor color, QWidget* parent)
    : QWidget(parent), Canvas(clientSize, color), hint_(clientSize), background_(ToRgb(color))
{
    setObjectName("Field");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(clientSize);
}

void TField::Flush()
{
    const QRegion changed = Canvas.TakeChanged();
    if (!changed.isEmpty())
        update(changed);
}

void TField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Squares stay square on a scaled screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect imageRect = Canvas.Image().rect();
    for (const QRect& r : event->region()) {
        // Only between a resize and the canvas catching up.
        if (!imageRect.contains(r))
            painter.fillRect(r, QColor(background_));
        const QRect inside = r & imageRect;
        if (!inside.isEmpty())
            painter.drawImage(inside, Canvas.Image(), inside);
    }
    if (mark_ && event->region().intersects(MarkRect(*mark_))) {
        // A black ring: 5:1 against the green and against every sheep.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(*mark_) + QPointF(0.5, 0.5), 6, 6);
    }
}

void TField::SetMark(std::optional<QPoint> at)
{
    if (at == mark_)
        return;
    if (mark_)
        update(MarkRect(*mark_));
    mark_ = at;
    if (mark_)
        update(MarkRect(*mark_));
}

QRect TField::MarkRect(QPoint at)
{
    return QRect(at - QPoint(8, 8), QSize(17, 17));
}

void TField::resizeEvent(QResizeEvent* event)
{
    // Nothing new to the game: the window fitted to the size it set.
    if (event->size() == Canvas.Size())
        return;
    Canvas.Resize(event->size());
    // A resize repaints the widget whole anyway.
    Canvas.TakeChanged();
    emit resized(event->size());
}

void TField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftCaptured_ = true;
    QWidget::mousePressEvent(event);
}

void TField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftCaptured_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TField::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p(static_cast<int>(std::floor(event->position().x())), static_cast<int>(std::floor(event->position().y())));
    // Qt keeps the pointer for a drag with any button; only a left drag counts.
    if (p != lastPointer_ && (rect().contains(p) || (leftCaptured_ && (event->buttons() & Qt::LeftButton)))) {
        lastPointer_ = p;
        SetMark(std::nullopt);
        emit pointerMoved(p.x(), p.y());
    }
    QWidget::mouseMoveEvent(event);
}

} // namespace brellwin::ui
