// status_row.h: the status item's bar, which draws a new caption in the item's place without laying itself out again.
#pragma once

#include <QMenuBar>
#include <QSize>

namespace brellwin::ui {

// The game writes its status here three times a second. Qt's menu bar
// measures all its items again at every new caption, asks its parents for a
// new layout and repaints itself whole; here a caption that takes the room
// of the last one only repaints the item, and any other lays the bar out.
class TStatusRow : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    void actionEvent(QActionEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the item's caption took when the bar last laid it out.
    QSize laidOut_;
};

} // namespace brellwin::ui
