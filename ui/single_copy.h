// single_copy.h: the rule that one user runs one copy of the game on one display.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace brellwin::ui {

// Holds a lock file in the user's runtime folder, named after the user and
// the display, for as long as it lives. A copy that crashed leaves a lock
// whose process is gone; that lock counts as stale and is taken over.
class TSingleCopy {
public:
    // Tries the lock; see AnotherRunning().
    explicit TSingleCopy(const QString& display);

    // True when another live copy holds the lock.
    bool AnotherRunning() const { return another_; }
    QString LockPath() const { return path_; }

    // brellwin-<user>-<display>.lock, the display's ':' and '/' made safe.
    static QString LockName(const QString& user, const QString& display);

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool another_ = false;
};

} // namespace brellwin::ui
