// help.cpp: finding the help file and showing a topic of it.
#include "help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "help_file.h"
#include "help_window.h"

namespace brellwin::ui {

// HelpJump takes the first existing path from the ordered list of HelpFileCandidates, loads its
// checked text into the help window and then moves to the topic. The window is made on the first
// jump and reused after that.
THelp::THelp() = default;
THelp::~THelp() = default;

QStringList THelp::HelpFileCandidates() const
{
    if (QFileInfo(HelpFile).isAbsolute())
        return {HelpFile};
    QStringList places;
    // Only the build tree keeps the file beside the program; an installed
    // program may live in any folder for programs.
    const QString here = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, so without the first test two
    // missing folders would compare equal.
    if (!here.isEmpty() && here == QFileInfo(BRELLWIN_BUILD_DIR).canonicalFilePath())
        places += QDir(here).filePath(HelpFile);
    places += QDir(BRELLWIN_DATA_DIR).filePath(HelpFile);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places += QDir(data).filePath("brellwin/" + HelpFile);
    for (QString& p : places)
        p = QDir::cleanPath(p);
    // Needs the cleaned paths: a//b and a/b then count as one place, at its earlier rank.
    places.removeDuplicates();
    return places;
}

void THelp::HelpJump(const QString& topic)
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
        throw EHelpFile(
            QString("The help file %1 was not found (looked in %2)").arg(HelpFile, candidates.join(", ")).toStdString());
    }
    // Loaded before the window is touched, so a bad file throws here and leaves an open window as
    // it was.
    const QString html = LoadHelpFile(path);
    if (window_ == nullptr)
        window_ = std::make_unique<THelpWindow>();
    window_->ShowContents(html);
    if (!window_->JumpID(topic))
        throw EHelpFile(QString("The help file %1 has no topic %2").arg(path, topic).toStdString());
}

} // namespace brellwin::ui
