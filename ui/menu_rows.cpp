// menu_rows.cpp: placing the two menu bars in one row or two.
#include "menu_rows.h"

#include <QMenuBar>

#include <algorithm>

namespace brellwin::ui {

// Lays out two menu bars by their size hints. OneRow alone picks one row or two, and
// heightForWidth and resizeEvent both ask it, so the height requested matches the rows placed.
TMenuRows::TMenuRows(QMenuBar* commands, QMenuBar* status, QWidget* parent)
    : QWidget(parent), commands_(commands), status_(status)
{
    commands_->setParent(this);
    status_->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TMenuRows::RowHeight() const
{
    return std::max(commands_->sizeHint().height(), status_->sizeHint().height());
}

bool TMenuRows::OneRow(int width) const
{
    // An exact fit counts: hints of 300 and 100 share a row at width 400 and split at 399.
    return commands_->sizeHint().width() + status_->sizeHint().width() <= width;
}

int TMenuRows::heightForWidth(int width) const
{
    return OneRow(width) ? RowHeight() : 2 * RowHeight();
}

QSize TMenuRows::sizeHint() const
{
    const int width = commands_->sizeHint().width() + status_->sizeHint().width();
    return QSize(width, RowHeight());
}

QSize TMenuRows::minimumSizeHint() const
{
    // Zero width lets the widget shrink below sizeHint, where the second row comes in.
    return QSize(0, RowHeight());
}

void TMenuRows::resizeEvent(QResizeEvent*)
{
    const int row = RowHeight();
    if (OneRow(width())) {
        const int left = commands_->sizeHint().width();
        commands_->setGeometry(0, 0, left, row);
        // OneRow held, so the remainder is at least the status bar's hinted width.
        status_->setGeometry(left, 0, width() - left, row);
    } else {
        commands_->setGeometry(0, 0, width(), row);
        status_->setGeometry(0, row, width(), row);
    }
}

} // namespace brellwin::ui
