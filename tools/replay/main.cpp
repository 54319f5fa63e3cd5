// main.cpp: brellwin-replay, which plays a game from a script of window events.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "runner.h"
#include "script.h"

namespace {

constexpr const char* Usage = "usage: brellwin-replay [--seed N] [SCRIPT]\n"
                              "Plays SCRIPT (or standard input when it is absent or -) against the game\n"
                              "and prints everything the game does to its window.\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "brellwin-replay: %s\n", message.c_str());
    return 2;
}

// Standard output written to its end, or one line on standard error saying why not.
int FinishOutput(int error = 0)
{
    errno = 0;
    if (std::fflush(stdout) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (std::ferror(stdout) && error == 0)
        error = EIO;
    if (error == 0)
        return 0;
    std::fprintf(stderr, "brellwin-replay: cannot write to standard output: %s\n", std::strerror(error));
    return 1;
}

bool ParseSeed(std::string_view s, std::uint64_t& seed)
{
    if (s.empty() || s[0] < '0' || s[0] > '9')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t seed = 1;
    std::string path;
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view seedText;
        if (arg == "--help" || arg == "-h") {
            // Some C libraries write at the first newline already: a failure
            // then is reported here, not by the flush.
            errno = 0;
            if (std::fputs(Usage, stdout) < 0)
                return FinishOutput(errno != 0 ? errno : EIO);
            return FinishOutput();
        } else if (arg == "--seed") {
            if (i + 1 >= argc)
                return Fail("--seed needs a number");
            seedText = argv[++i];
        } else if (arg.starts_with("--seed=")) {
            seedText = arg.substr(7);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option " + std::string(arg));
        } else if (havePath) {
            return Fail("only one script may be given");
        } else {
            path = arg;
            havePath = true;
            continue;
        }
        if (!ParseSeed(seedText, seed))
            return Fail("--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(seedText) + "\"");
    }

    std::string text;
    if (!havePath || path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr)
            return Fail("cannot open " + path + ": " + std::strerror(errno));
        // A failing read (a directory, say) must not pass for an empty script.
        // The C library reports it with every standard library; some C++
        // streams take it for the end of the file.
        char chunk[1 << 16];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            text.append(chunk, n);
        const bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed)
            return Fail("cannot read " + path);
    }

    const auto parsed = brellwin::replay::ParseScript(text);
    if (parsed.error) {
        if (parsed.error->line == 0)
            return Fail(parsed.error->message);
        return Fail("line " + std::to_string(parsed.error->line) + ": " + parsed.error->message);
    }
    brellwin::replay::Transcript out(stdout);
    brellwin::replay::Runner runner(out, seed);
    runner.Run(parsed.commands);
    out.Flush();
    return FinishOutput(out.WriteError());
}
