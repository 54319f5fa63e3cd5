// termination.cpp: a signal handler may only write to a file; the event loop reads it.
#include "termination.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace brellwin::ui {
namespace {

// The one thing a signal handler can reach: the write end of the pair, or -1.
std::atomic<int> WriteEnd{-1};

extern "C" void OnSignal(int signal)
{
    const int saved = errno;
    const int fd = WriteEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // Non-blocking: when the pair is full, a request is pending already.
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

TTermination::TTermination(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_.data()) != 0) {
        // The game still runs; such a signal then ends it at once, as it would any program.
        std::cerr << "brellwin: cannot catch the end of the session: " << std::strerror(errno) << std::endl;
        fds_ = {-1, -1};
        return;
    }
    int expected = -1;
    if (!WriteEnd.compare_exchange_strong(expected, fds_[0])) {
        ::close(fds_[0]);
        ::close(fds_[1]);
        throw std::logic_error("only one TTermination at a time");
    }
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TTermination::Drain);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        sigaction(Signals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN)
            sigaction(Signals[i], &action, nullptr);
    }
}

TTermination::~TTermination()
{
    if (notifier_ == nullptr)
        return;
    for (std::size_t i = 0; i < Signals.size(); ++i)
        sigaction(Signals[i], &previous_[i], nullptr);
    WriteEnd.store(-1);
    notifier_.reset(); // before its file is closed
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void TTermination::Drain()
{
    unsigned char first = 0;
    if (::read(fds_[1], &first, 1) != 1)
        return;
    // The rest of a burst is the same request.
    unsigned char rest[64];
    while (::read(fds_[1], rest, sizeof rest) > 0) {
    }
    emit Requested(first);
}

} // namespace brellwin::ui
