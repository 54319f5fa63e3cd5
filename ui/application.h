// application.h: the application object: its title, the error boxes and the end of the program.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <utility>

#include "handler.h"

class QWidget;

namespace brellwin::ui {

class TApplication : public QObject {
    Q_OBJECT
public:
    // Caption of the error boxes and the text under the minimised icon.
    QString Title;

    // The window that owns the error boxes.
    void SetMainForm(QWidget* form) { mainForm_ = form; }

    // Runs a handler; whatever it throws is reported and goes no further.
    template <typename F>
    void Run(F&& handler) noexcept
    {
        RunGuarded(std::forward<F>(handler), [this](const std::exception& e) { HandleException(e); });
    }

    // A message box with Title, the message and "。", OK and the stop icon.
    // One at a time: while a box is open, further errors go to stderr.
    void HandleException(const std::exception& e) noexcept;
    QMessageBox* ErrorBox() const { return errorBox_; }

    // Ends the message loop once the current event is done; exit code 0.
    void Terminate();

private:
    QPointer<QWidget> mainForm_;
    QPointer<QMessageBox> errorBox_;
};

} // namespace brellwin::ui
