// script.h: a replay script, read and checked whole before any of it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellwin::replay {

enum class Verb { Client, Create, Mouse, Tick, New, Speed, Sheep, Time, About, Ok, Dump };

struct Command {
    Verb verb;
    std::int32_t a = 0; // first number (W, X, N or T)
    std::int32_t b = 0; // second number (H, Y)
    std::string text;   // the words joined by single spaces, for the transcript
};

struct ScriptError {
    std::size_t line; // 1-based; 0 when the fault is not on one line
    std::string message;
};

// Lines longer than this are refused rather than read.
inline constexpr std::size_t MaxLineLength = 1000;

struct ParseResult {
    std::vector<Command> commands;
    std::optional<ScriptError> error;
};

// Reads the whole script; on the first bad line, gives its number and what is wrong.
ParseResult ParseScript(std::string_view text);

// Checks a script a line at a time, as its lines arrive, with the same rules
// and messages as ParseScript.
class ScriptReader {
public:
    struct LineResult {
        std::optional<Command> command; // none for a blank line or a comment
        std::optional<ScriptError> error;
    };
    // The next line, without its newline (a CR before it is dropped here).
    LineResult Line(std::string_view line);
    // After the last line: the error of a script with no command.
    std::optional<ScriptError> End() const;

private:
    std::size_t lineNo_ = 0;
    bool created_ = false;
    bool any_ = false;
};

} // namespace brellwin::replay
