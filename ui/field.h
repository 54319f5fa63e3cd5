// field.h: the main window's client area: shows the canvas, reports the pointer and resizes.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <optional>

#include "canvas.h"

namespace brellwin::ui {

class TField : public QWidget {
    Q_OBJECT
public:
    TField(QSize clientSize, TColor color, QWidget* parent);

    TCanvas Canvas;

    // The designed client size, for window managers.
    QSize sizeHint() const override { return hint_; }

    // Repaints what the canvas changed since the last call, in one go.
    void Flush();

    // The keyboard shepherd's mark, drawn over the canvas and never into it,
    // at this pixel of the field; nothing hides it. The mouse hides it too,
    // as it takes the shepherd back.
    void SetMark(std::optional<QPoint> at);
    std::optional<QPoint> Mark() const { return mark_; }
    // What the mark covers, in the field's coordinates.
    static QRect MarkRect(QPoint at);

signals:
    // The pointer moved over the field, or anywhere while the left button
    // pressed over the field is held; client coordinates, maybe negative.
    void pointerMoved(int x, int y);
    // The field took a size new to the canvas; the canvas already has it.
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize hint_;
    QRgb background_;
    // The window keeps the pointer only for a left-button drag begun here.
    bool leftCaptured_ = false;
    // Where the mouse last put the shepherd: Qt repeats that place when a
    // widget comes or goes under a resting pointer, and a keyboard
    // shepherd elsewhere stays where it is.
    std::optional<QPoint> lastPointer_;
    std::optional<QPoint> mark_;
};

} // namespace brellwin::ui
