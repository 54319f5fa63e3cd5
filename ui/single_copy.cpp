// single_copy.cpp: a stale-proof lock file per user and display.
#include "single_copy.h"

#include <QDir>
#include <QStandardPaths>

#include <iostream>

#include <pwd.h>
#include <unistd.h>

namespace brellwin::ui {
namespace {

QString UserName()
{
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(getuid());
}

} // namespace

QString TSingleCopy::LockName(const QString& user, const QString& display)
{
    QString safe;
    for (QChar c : display.isEmpty() ? QString("nodisplay") : display)
        safe += c.isLetterOrNumber() || c == '.' || c == '-' ? c : QChar('_');
    return QString("brellwin-%1-%2.lock").arg(user, safe);
}

TSingleCopy::TSingleCopy(const QString& display)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    path_ = QDir(dir).filePath(LockName(UserName(), display));
    lock_ = std::make_unique<QLockFile>(path_);
    // Never stale by age: only a lock whose process is gone is stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return;
    // Refused: only a lock that names a live copy counts. Something else in
    // its place (a folder, say) is no copy of the game.
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &host, &app) && pid > 0) {
        another_ = true;
        return;
    }
    // A lock that cannot be made at all must not keep the player from the game.
    std::cerr << "brellwin: cannot create the lock file " << path_.toStdString() << "; not checking for another copy"
              << std::endl;
}

} // namespace brellwin::ui
