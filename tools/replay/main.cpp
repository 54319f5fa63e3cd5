// main.cpp: brellwin-replay, which plays a game from a script of window events.
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "line_reader.h"
#include "runner.h"
#include "script.h"
#include "sound_record.h"

namespace {

constexpr const char* Usage =
    "usage: brellwin-replay [--seed N] [--cues FILE] [--audio FILE] [--mono] [--volume N] [--live] [SCRIPT]\n"
    "Plays SCRIPT (or standard input when it is absent or -) against the game\n"
    "and prints everything the game does to its window.\n"
    "  --cues FILE   writes what the player would hear, one line a tick, to FILE\n"
    "  --audio FILE  writes the sound itself to FILE, a WAV; --mono and\n"
    "                --volume N (1 to 10) are the player's settings for it\n"
    "  --live        plays each line of the script as it arrives (with --cues,\n"
    "                a script from a pipe is played so too)\n";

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

template <typename Number>
bool ParseNumber(std::string_view s, Number& n)
{
    if (s.empty() || s[0] < '0' || s[0] > '9')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size();
}

struct Options {
    std::uint64_t seed = 1;
    std::optional<std::string> script;
    std::optional<std::string> cues;
    std::optional<std::string> audio;
    brellwin::sound::TSoundSettings sound;
    bool live = false;
    bool help = false;
};

// The options, or the message of the first bad one.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // --NAME VALUE or --NAME=VALUE: true and the value when arg is one.
        std::string_view value;
        std::optional<std::string> missing;
        const auto valued = [&](std::string_view name) {
            if (arg == name) {
                if (i + 1 >= argc) {
                    missing = std::string(name) + (name == "--seed" || name == "--volume" ? " needs a number" : " needs a file");
                    return true;
                }
                value = argv[++i];
                return true;
            }
            if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
                value = arg.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return std::nullopt;
        } else if (arg == "--live") {
            o.live = true;
        } else if (arg == "--mono") {
            o.sound.Mono = true;
        } else if (valued("--seed")) {
            if (missing)
                return missing;
            if (!ParseNumber(value, o.seed))
                return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(value) + "\"";
        } else if (valued("--volume")) {
            if (missing)
                return missing;
            std::int32_t v = 0;
            if (!ParseNumber(value, v) || v < brellwin::sound::MinVolume || v > brellwin::sound::VolumeSteps)
                return "--volume needs a whole number from 1 to 10, not \"" + std::string(value) + "\"";
            o.sound.Volume = v;
        } else if (valued("--cues") || valued("--audio")) {
            if (missing)
                return missing;
            if (value.empty())
                return std::string(arg.starts_with("--cues") ? "--cues" : "--audio") + " needs a file";
            (arg.starts_with("--cues") ? o.cues : o.audio) = std::string(value);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + std::string(arg);
        } else if (o.script) {
            return "only one script may be given";
        } else {
            o.script = std::string(arg);
        }
    }
    return std::nullopt;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The files that the sound goes to, opened for writing.
struct SoundFiles {
    File cues;
    File audio;
};

std::optional<std::string> OpenSoundFiles(const Options& o, SoundFiles& files)
{
    for (const auto& [path, file] : {std::pair{&o.cues, &files.cues}, std::pair{&o.audio, &files.audio}}) {
        if (!*path)
            continue;
        file->reset(std::fopen((*path)->c_str(), "wb"));
        if (!*file)
            return "cannot open " + **path + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// The script whole, or the message of why it cannot be read.
std::optional<std::string> ReadScript(const Options& o, std::string& text)
{
    if (!o.script || *o.script == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return std::nullopt;
    }
    const std::string& path = *o.script;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return "cannot open " + path + ": " + std::strerror(errno);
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
        return "cannot read " + path;
    return std::nullopt;
}

std::string LineMessage(const brellwin::replay::ScriptError& e)
{
    return e.line == 0 ? e.message : "line " + std::to_string(e.line) + ": " + e.message;
}

// Each line run as soon as it is read and checked, and what it did written
// out at once; a bad line stops the play there.
std::optional<std::string> PlayLive(const Options& o, brellwin::replay::Runner& runner, brellwin::replay::Transcript& out,
                                    brellwin::replay::SoundRecorder* sound)
{
    const bool fromStdin = !o.script || *o.script == "-";
    File opened;
    if (!fromStdin) {
        opened.reset(std::fopen(o.script->c_str(), "rb"));
        if (!opened)
            return "cannot open " + *o.script + ": " + std::strerror(errno);
    }
    brellwin::replay::LineReader lines(fromStdin ? stdin : opened.get(), brellwin::replay::MaxLineLength);
    brellwin::replay::ScriptReader reader;
    while (const auto line = lines.Next()) {
        auto read = reader.Line(*line);
        if (read.error)
            return LineMessage(*read.error);
        if (!read.command)
            continue;
        runner.Run(*read.command);
        out.Flush();
        std::fflush(stdout);
        if (out.WriteError() != 0 || (sound && (sound->CueError() != 0 || sound->AudioError() != 0)))
            return std::nullopt;
    }
    if (lines.Failed())
        return "cannot read " + (fromStdin ? std::string("standard input") : *o.script);
    if (const auto end = reader.End())
        return LineMessage(*end);
    return std::nullopt;
}

// A script from a pipe (or a socket), which another program may be writing
// as it goes; a file is there whole.
bool FromPipe(const Options& o)
{
    struct stat st {};
    if (!o.script || *o.script == "-")
        return fstat(0, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    return stat(o.script->c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (const auto error = ParseOptions(argc, argv, o))
        return Fail(*error);
    if (o.help) {
        // Some C libraries write at the first newline already: a failure
        // then is reported here, not by the flush.
        errno = 0;
        if (std::fputs(Usage, stdout) < 0)
            return FinishOutput(errno != 0 ? errno : EIO);
        return FinishOutput();
    }

    // A whole script is read and checked before anything is written. With
    // its cues asked for, a script from a pipe is played as it comes: the
    // program writing it is waiting for them.
    if (o.cues && FromPipe(o))
        o.live = true;
    std::optional<brellwin::replay::ParseResult> parsed;
    if (!o.live) {
        std::string text;
        if (const auto error = ReadScript(o, text))
            return Fail(*error);
        parsed = brellwin::replay::ParseScript(text);
        if (parsed->error)
            return Fail(LineMessage(*parsed->error));
    }
    SoundFiles files;
    if (const auto error = OpenSoundFiles(o, files))
        return Fail(*error);
    brellwin::replay::Transcript out(stdout);
    brellwin::replay::Runner runner(out, o.seed);
    std::optional<brellwin::replay::SoundRecorder> sound;
    if (files.cues || files.audio) {
        sound.emplace(files.cues.get(), files.audio.get(), o.sound, o.live);
        runner.Listen(&*sound);
    }

    std::optional<std::string> scriptError;
    if (parsed)
        runner.Run(parsed->commands);
    else
        scriptError = PlayLive(o, runner, out, sound ? &*sound : nullptr);
    out.Flush();
    int status = 0;
    if (sound) {
        sound->Finish();
        for (const auto& [error, path] : {std::pair{sound->CueError(), o.cues}, std::pair{sound->AudioError(), o.audio}}) {
            if (error != 0 && status == 0) {
                std::fprintf(stderr, "brellwin-replay: cannot write %s: %s\n", path->c_str(), std::strerror(error));
                status = 1;
            }
        }
    }
    const int written = FinishOutput(out.WriteError());
    if (scriptError)
        return Fail(*scriptError);
    return status != 0 ? status : written;
}
