// replay_process.h: brellwin-replay, the real program, run with pipes: a script written to it line by line, its transcript and its cue lines read back as they come.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace brellwin::testing {

class ReplayProcess {
public:
    // Runs the tool with args. Its cue lines come through a pipe of their
    // own, which it writes as /dev/fd/3 (pass that to --cues); its standard
    // output through a pipe too, unless it goes to outFile; its standard
    // error to errFile, or where the test's goes.
    explicit ReplayProcess(std::vector<std::string> args, const std::string& outFile = {}, const std::string& errFile = {})
    {
        // A tool that ends early must fail the test, not kill it.
        signal(SIGPIPE, SIG_IGN);
        // Close on exec: the copies that dup2 makes are the child's only ones.
        int in[2], out[2], cues[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(cues, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        if (outFile.empty())
            posix_spawn_file_actions_adddup2(&files, out[1], 1);
        else
            posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!errFile.empty())
            posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, cues[1], 3);
        args.insert(args.begin(), BRELLWIN_REPLAY_PATH);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        close(in[0]);
        close(out[1]);
        close(cues[1]);
        in_ = in[1];
        out_ = {out[0], {}};
        cues_ = {cues[0], {}};
        if (spawned != 0)
            throw std::runtime_error("cannot start " + std::string(BRELLWIN_REPLAY_PATH));
    }
    ReplayProcess(const ReplayProcess&) = delete;
    ReplayProcess& operator=(const ReplayProcess&) = delete;
    ~ReplayProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        for (int fd : {in_, out_.fd, cues_.fd})
            if (fd >= 0)
                close(fd);
    }

    // False when the tool no longer reads.
    bool Send(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t n = write(in_, text.data(), text.size());
            if (n <= 0)
                return false;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The next line of the transcript, or of the cues, within the time given;
    // nothing at their end or when the time runs out.
    std::optional<std::string> OutLine(std::chrono::milliseconds within = std::chrono::seconds(10))
    {
        return ReadLine(out_, within);
    }
    std::optional<std::string> CueLine(std::chrono::milliseconds within = std::chrono::seconds(10))
    {
        return ReadLine(cues_, within);
    }

    // Closes its input and waits for it to end: its exit code.
    int Finish()
    {
        close(in_);
        in_ = -1;
        return Wait();
    }

private:
    struct Stream {
        int fd = -1;
        std::string pending;
    };

    static std::optional<std::string> ReadLine(Stream& s, std::chrono::milliseconds within)
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            if (const auto nl = s.pending.find('\n'); nl != std::string::npos) {
                std::string line = s.pending.substr(0, nl);
                s.pending.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{s.fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char buf[1 << 16];
            const ssize_t n = read(s.fd, buf, sizeof buf);
            if (n <= 0)
                return std::nullopt;
            s.pending.append(buf, static_cast<std::size_t>(n));
        }
    }

    int Wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    int in_ = -1;
    Stream out_;
    Stream cues_;
};

} // namespace brellwin::testing
