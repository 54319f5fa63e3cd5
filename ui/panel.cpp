// panel.cpp: drawing the panel's two bevels, the outer one on the edge, the inner inside it.
#include "panel.h"

#include <QPainter>

namespace brellwin::ui {
namespace {

void Bevel(QPainter& p, QRect r, TPanel::TBevel kind, const QPalette& pal)
{
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor& topLeft = kind == TPanel::TBevel::Raised ? light : dark;
    const QColor& bottomRight = kind == TPanel::TBevel::Raised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    Bevel(p, rect(), BevelOuter, palette());
    Bevel(p, rect().adjusted(1, 1, -1, -1), BevelInner, palette());
}

} // namespace brellwin::ui
