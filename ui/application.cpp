// application.cpp: error reports and the end of the program.
#include "application.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <iostream>

#include "errors.h"

namespace brellwin::ui {

void TApplication::HandleException(const std::exception& e) noexcept
{
    try {
        const QString text = QString::fromStdString(MessageBoxText(e));
        if (errorBox_ != nullptr || mainForm_ == nullptr) {
            // A flood of errors (one a tick) must not bury the player in boxes.
            std::cerr << Title.toStdString() << ": " << text.toStdString() << std::endl;
            return;
        }
        auto* box = new QMessageBox(QMessageBox::Critical, Title, text, QMessageBox::Ok, mainForm_);
        box->setObjectName("ErrorBox");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        errorBox_ = box;
        box->show();
    } catch (...) {
        std::cerr << "brellwin: an error could not be reported" << std::endl;
    }
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace brellwin::ui
