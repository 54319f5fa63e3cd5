// status_row.h: the status item's bar, which draws a new caption in the item's place without laying itself out again.
#pragma once

#include <QMenuBar>

namespace brellwin::ui {

// The game writes its status here three times a second. Qt's menu bar
// measures all its items again at every new caption, asks its parents for a
// new layout and repaints itself whole; here the item keeps the room its
// style gives it whatever its caption (TStatusBarStyle), and a new caption
// only repaints the item.
class TStatusRow : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    void actionEvent(QActionEvent* event) override;

private:
    // Whether the bar laid the item out as shown: a hidden item has no place.
    bool laidOut_ = false;
};

} // namespace brellwin::ui
