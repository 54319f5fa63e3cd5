// status_row.cpp: a new caption in the status item's place.
#include "status_row.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>

namespace brellwin::ui {

void TStatusRow::actionEvent(QActionEvent* event)
{
    QAction* item = event->action();
    if (event->type() == QEvent::ActionChanged && isVisible() && item->isVisible()) {
        // As the bar measures its items: the caption's text, its access key unmarked.
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, item->text());
        if (caption == laidOut_) {
            update(actionGeometry(item));
            return;
        }
        laidOut_ = caption;
    } else {
        laidOut_ = QSize();
    }
    QMenuBar::actionEvent(event);
}

void TStatusRow::changeEvent(QEvent* event)
{
    // Another font or style measures every caption anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        laidOut_ = QSize();
    QMenuBar::changeEvent(event);
}

} // namespace brellwin::ui
