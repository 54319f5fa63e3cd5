// form.cpp: modal showing that, like the old class library, refuses a visible window.
#include "form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "errors.h"

namespace brellwin::ui {

void ShowModal(QWidget& w)
{
    if (w.isVisible())
        throw EInvalidOperation();
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    w.raise();
    w.activateWindow();
}

void CentreOnScreen(QWidget& w)
{
    const QScreen* screen = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect r = w.frameGeometry();
    r.moveCenter(screen->geometry().center());
    w.move(r.topLeft());
}

} // namespace brellwin::ui
