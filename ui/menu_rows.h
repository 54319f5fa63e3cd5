// menu_rows.h: the menu bar in rows: the commands, then the status item, which moves to a row of its own when both do not fit.
#pragma once

#include <QWidget>

class QMenuBar;

namespace brellwin::ui {

// Qt hides what does not fit in a menu bar behind a button, where the score
// would be out of sight. Here the status item sits after the commands while
// the widest caption it may show fits beside them, and takes a second row
// below them otherwise, so that it is always whole.
class TMenuRows : public QWidget {
    Q_OBJECT
public:
    // The status bar's item has the room of the widest caption it shows,
    // so that the rows do not change with every tick.
    TMenuRows(QMenuBar* commands, QMenuBar* status, QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool OneRow(int width) const;
    int RowHeight() const;

    QMenuBar* commands_;
    QMenuBar* status_;
};

} // namespace brellwin::ui
