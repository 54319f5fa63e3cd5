// menu_style.cpp: drawing a menu item's check mark as a plain tick, and the menu bars' lower edge.
#include "menu_style.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace brellwin::ui {

// Menu items that can carry a mark are drawn by the base style as if they could not, and a checked
// one then gets a tick painted over it. Other controls go to the base style untouched. The status
// bar's style changes a single hint and passes the rest on.
void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr || item->checkType == QStyleOptionMenuItem::NotCheckable) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The caller's option is const, so the mark is taken off a copy; the original still tells
    // whether to draw the tick.
    QStyleOptionMenuItem plain = *item;
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    if (!item->checked)
        return;

    // In the column the style keeps for marks, left of the caption.
    const QRect r = item->rect;
    // Keeps the side between 7 and 9: a row 16 high gives 6, raised to 7, and one 21 high gives
    // 11, cut to 9.
    const int side = std::max(7, std::min(r.height() - 10, 9));
    // Centred in a column from 8 to at least 21: a row 21 high at 0, 0 puts the 9-wide box at x =
    // 8 + (21 - 8 - 9) / 2 = 10 and y = 6.
    const QRectF box(r.left() + 8 + (std::max(r.height(), 21) - 8 - side) / 2.0, r.top() + (r.height() - side) / 2.0, side, side);
    QPainterPath tick;
    tick.moveTo(box.left(), box.top() + box.height() * 0.55);
    tick.lineTo(box.left() + box.width() * 0.38, box.bottom() - box.height() * 0.05);
    tick.lineTo(box.right(), box.top() + box.height() * 0.1);
    const bool selected = item->state & State_Selected;
    const bool enabled = item->state & State_Enabled;
    const QColor color = item->palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                             selected ? QPalette::HighlightedText : QPalette::Text);
    // The painter is shared with the caller, so the pen and the antialiasing must not outlast the
    // tick.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawPath(tick);
    painter->restore();
}

void TMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // The style draws the bar's lower edge as a line one pixel wide through
    // the middle of its last row: at twice the scale it covers the lower half
    // of the row above and half the last one, and breaks at the end of every
    // item. There the last row and the lower half of the row above are the
    // style's own picture at one device pixel a pixel, enlarged.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const qreal scale = painter->device()->devicePixelRatio();
    if ((element != CE_MenuBarItem && element != CE_MenuBarEmptyArea) || item == nullptr || scale == 1) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const qreal edge = r.bottom() - 0.5;
    painter->save();
    painter->setClipRect(QRectF(r.left(), r.top(), r.width(), edge - r.top()), Qt::IntersectClip);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();

    // The last two rows alone, and without the caption, which keeps above them.
    QStyleOptionMenuItem plain = *item;
    plain.text.clear();
    plain.icon = QIcon();
    QImage unscaled(r.width(), 2, QImage::Format_ARGB32_Premultiplied);
    unscaled.fill(Qt::transparent);
    {
        QPainter p(&unscaled);
        p.translate(-r.left(), -(r.bottom() - 1));
        QProxyStyle::drawControl(element, &plain, &p, widget);
    }
    painter->save();
    painter->setClipRect(QRectF(r.left(), edge, r.width(), r.bottom() + 1 - edge), Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QRect(r.left(), r.bottom() - 1, r.width(), 2), unscaled);
    painter->restore();
}

int TStatusBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace brellwin::ui
