// termination.h: the signals that end a session (SIGTERM, SIGINT, SIGHUP) end the game as Game/Exit does.
#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace brellwin::ui {

// While it lives, SIGTERM, SIGINT and SIGHUP are caught and reported by
// Requested() from the event loop, so that the program leaves its loop and
// ends as usual, with exit code 0. A signal the program was started with
// ignored (nohup) stays ignored. One at a time: a second one throws.
class TTermination : public QObject {
    Q_OBJECT
public:
    explicit TTermination(QObject* parent = nullptr);
    ~TTermination() override;
    TTermination(const TTermination&) = delete;
    TTermination& operator=(const TTermination&) = delete;

    static constexpr std::array<int, 3> Signals = {SIGTERM, SIGINT, SIGHUP};

signals:
    // The first signal of a burst; the others are the same request.
    void Requested(int signal);

private:
    void Drain();

    std::array<int, 2> fds_ = {-1, -1};
    std::array<struct sigaction, Signals.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace brellwin::ui
