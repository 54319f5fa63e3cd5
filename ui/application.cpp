// application.cpp: error reports, the help jump and the end of the program.
#include "application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

#include <iostream>

#include "errors.h"
#include "help_file.h"
#include "help_window.h"

namespace brellwin::ui {

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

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

QStringList TApplication::HelpFileCandidates() const
{
    if (QFileInfo(HelpFile).isAbsolute())
        return {HelpFile};
    QStringList places;
    // Only the build tree keeps the file beside the program; an installed
    // program may live in any folder for programs.
    const QString here = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (!here.isEmpty() && here == QFileInfo(BRELLWIN_BUILD_DIR).canonicalFilePath())
        places += QDir(here).filePath(HelpFile);
    places += QDir(BRELLWIN_DATA_DIR).filePath(HelpFile);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places += QDir(data).filePath("brellwin/" + HelpFile);
    for (QString& p : places)
        p = QDir::cleanPath(p);
    places.removeDuplicates();
    return places;
}

void TApplication::HelpJump(const QString& topic)
{
    const QStringList candidates = HelpFileCandidates();
    QString path;
    for (const QString& c : candidates) {
        if (QFileInfo::exists(c)) {
            path = c;
            break;
        }
    }
    if (path.isEmpty()) {
        throw EHelpFile(QString("The help file %1 was not found (looked in %2)")
                            .arg(HelpFile, candidates.join(", "))
                            .toStdString());
    }
    const QString html = LoadHelpFile(path);
    if (helpWindow_ == nullptr)
        helpWindow_ = std::make_unique<THelpWindow>();
    helpWindow_->ShowContents(html);
    if (!helpWindow_->JumpID(topic))
        throw EHelpFile(QString("The help file %1 has no topic %2").arg(path, topic).toStdString());
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                              Qt::QueuedConnection);
}

} // namespace brellwin::ui
