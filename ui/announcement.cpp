// announcement.cpp: the label's look and its time on screen.
#include "announcement.h"

#include <QPalette>
#include <QTimer>

#include "accessible.h"

namespace brellwin::ui {

TAnnouncement::TAnnouncement(QWidget* field) : QLabel(field), hide_(new QTimer(this))
{
    setObjectName("Announcement");
    SetAccessibleRole(this, QAccessible::Notification);
    // Black on white stands out on the green field and on every sheep.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setMargin(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide_->setSingleShot(true);
    hide_->setInterval(ShownMs);
    connect(hide_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void TAnnouncement::Say(const QString& text)
{
    hide();
    setText(text);
    setAccessibleName(text);
    adjustSize();
    move(4, 4);
    show();
    raise();
    hide_->start();
}

} // namespace brellwin::ui
