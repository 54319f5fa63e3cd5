// timer.h: the tick timer with the Enabled and Interval the game's window speaks of.
#pragma once

#include <QTimer>

namespace brellwin::ui {

class TTimer : public QTimer {
public:
    explicit TTimer(QObject* parent) : QTimer(parent) {}

    bool Enabled() const { return isActive(); }
    // Off stops the ticks; on starts them again with the same interval.
    void SetEnabled(bool enabled)
    {
        if (enabled == isActive())
            return;
        if (enabled)
            start();
        else
            stop();
    }
    int Interval() const { return interval(); }
    void SetInterval(int ms) { setInterval(ms); }
};

} // namespace brellwin::ui
