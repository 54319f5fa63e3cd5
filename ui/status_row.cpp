// status_row.cpp: a new caption in the status item's place.
#include "status_row.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>

namespace brellwin::ui {

void TStatusRow::actionEvent(QActionEvent* event)
{
    // Only the caption changes once the item is shown.
    const bool shown = isVisible() && event->action()->isVisible();
    if (event->type() == QEvent::ActionChanged && shown && laidOut_) {
        update(actionGeometry(event->action()));
        return;
    }
    laidOut_ = event->type() == QEvent::ActionChanged && shown;
    QMenuBar::actionEvent(event);
}

} // namespace brellwin::ui
