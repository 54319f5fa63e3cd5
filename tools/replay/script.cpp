// script.cpp: the replay script's words, numbers and order rules.
#include "script.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "options.h"

namespace brellwin::replay {
namespace {

// Turns script text into checked commands, one line at a time. ScriptReader::Line splits a line
// into words, looks the first one up in a table of verbs and checks the count and range of the
// numbers before it hands out a Command. The reader carries the line number, whether create has
// come and whether there was any command, so one reader must get the lines in order, with End
// called after the last. ParseScript drives a reader over a whole text and gives either all the
// commands or the first error.
struct VerbInfo {
    std::string_view name;
    Verb verb;
    int minArgs;
    int maxArgs;
};

// A verb added here that takes numbers also needs a case in Arguments, whose default leaves a and
// b at 0.
constexpr std::array<VerbInfo, 11> Verbs{{
    {"client", Verb::Client, 2, 2},
    {"create", Verb::Create, 0, 0},
    {"mouse", Verb::Mouse, 2, 2},
    {"tick", Verb::Tick, 0, 1},
    {"new", Verb::New, 0, 0},
    {"speed", Verb::Speed, 1, 1},
    {"sheep", Verb::Sheep, 1, 1},
    {"time", Verb::Time, 1, 1},
    {"about", Verb::About, 0, 0},
    {"ok", Verb::Ok, 0, 0},
    {"dump", Verb::Dump, 0, 0},
}};

// A word shown back in an error, safe to print whatever bytes it holds.
std::string Shown(std::string_view word)
{
    constexpr std::size_t MaxShown = 40;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < MaxShown; ++i) {
        // Through a plain char, a byte of 0x80 or more could be negative and index Hex out of
        // bounds. Byte 0x1B comes out as \x1b.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            constexpr char Hex[] = "0123456789abcdef";
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        }
    }
    if (word.size() > MaxShown)
        out += "...";
    return "\"" + out + "\"";
}

// The views point into line's own characters and last no longer than those do.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of the line leave start at its size, which must not add an empty word.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A decimal integer within lo..hi, or an error message.
std::optional<std::string> Number(std::string_view word, std::int32_t lo, std::int32_t hi, std::int32_t& out)
{
    // A lone minus needs its own test, since all_of is true of the empty range after it. A leading
    // plus is refused.
    const bool digits = !word.empty() && std::all_of(word.begin() + (word[0] == '-' ? 1 : 0), word.end(), [](char c) {
        return c >= '0' && c <= '9';
    }) && word != "-";
    if (!digits)
        return "not a decimal integer: " + Shown(word);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number too big even for 64 bits leaves value at 0, which could pass the range test, so ec
    // has to be looked at too.
    if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
        return Shown(word) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
    out = static_cast<std::int32_t>(value);
    return std::nullopt;
}

// The Tag of an item of the option group, as the Options menu has it.
std::optional<std::string> Tag(std::string_view word, OptionGroupId group, std::int32_t& out)
{
    // The range is that of the 16-bit integer to which the runner narrows the tag.
    if (auto err = Number(word, -32768, 32767, out))
        return err;
    if (IsTagOf(group, out))
        return std::nullopt;
    std::string tags;
    for (const TOptionItem& item : GroupOf(group).Items)
        tags += (tags.empty() ? "" : " ") + std::to_string(item.Tag);
    return Shown(word) + " is no item of the group (" + tags + ")";
}

// The numbers of one command, checked against what that command takes.
std::optional<std::string> Arguments(const VerbInfo& info, const std::vector<std::string_view>& words, Command& cmd)
{
    // The caller has made sure of at least the verb in words. Once the count is checked, the cases
    // below may index the words they need.
    const int given = static_cast<int>(words.size()) - 1;
    if (given < info.minArgs || given > info.maxArgs) {
        std::string want = info.maxArgs == 0   ? "no numbers"
                           : info.minArgs == 0 ? "at most one number"
                           : info.maxArgs == 1 ? "one number"
                                               : "two numbers";
        return std::string(info.name) + " takes " + want + ", not " + std::to_string(given);
    }
    switch (info.verb) {
    case Verb::Client:
        if (auto err = Number(words[1], 0, 32767, cmd.a))
            return err;
        return Number(words[2], 0, 32767, cmd.b);
    case Verb::Mouse:
        if (auto err = Number(words[1], -32768, 32767, cmd.a))
            return err;
        return Number(words[2], -32768, 32767, cmd.b);
    // A bare tick means one interval; tick 0 is accepted and passes none.
    case Verb::Tick: cmd.a = 1; return given == 1 ? Number(words[1], 0, 1000000, cmd.a) : std::nullopt;
    case Verb::Speed: return Tag(words[1], OptionGroupId::Speed, cmd.a);
    case Verb::Sheep: return Tag(words[1], OptionGroupId::Sheep, cmd.a);
    case Verb::Time: return Tag(words[1], OptionGroupId::Time, cmd.a);
    default: return std::nullopt;
    }
}

} // namespace

ScriptReader::LineResult ScriptReader::Line(std::string_view line)
{
    // Counted before any return, so that blank lines and comments keep the numbers in step with
    // the script.
    ++lineNo_;
    auto fail = [&](std::string message) { return LineResult{std::nullopt, ScriptError{lineNo_, std::move(message)}}; };
    // Dropped before the length is checked, so a line of exactly 1000 characters passes with a CR
    // as well.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineLength)
        return fail("line too long (more than " + std::to_string(MaxLineLength) + " characters)");
    const auto words = Words(line);
    // A # opens a comment only at the first word: "tick 5 # x" is refused as tick with three
    // numbers.
    if (words.empty() || words[0][0] == '#')
        return {};
    const auto info = std::find_if(Verbs.begin(), Verbs.end(), [&](const VerbInfo& v) { return v.name == words[0]; });
    if (info == Verbs.end())
        return fail("unknown command " + Shown(words[0]));
    Command cmd{info->verb, 0, 0, {}};
    if (auto err = Arguments(*info, words, cmd))
        return fail(*err);
    if (cmd.verb == Verb::Create) {
        if (created_)
            return fail("create may come only once");
        created_ = true;
    } else if (cmd.verb != Verb::Client && !created_) {
        return fail("only client may come before create");
    }
    // Runs of blanks and tabs shrink to one space, so the transcript shows the same text however
    // the line was spaced.
    for (const auto w : words) {
        if (!cmd.text.empty())
            cmd.text += ' ';
        cmd.text += w;
    }
    any_ = true;
    return {std::move(cmd), std::nullopt};
}

std::optional<ScriptError> ScriptReader::End() const
{
    if (!any_)
        return ScriptError{0, "the script has no commands"};
    return std::nullopt;
}

ParseResult ParseScript(std::string_view text)
{
    ParseResult result;
    ScriptReader reader;
    bool first = true;
    while (!text.empty() || first) {
        first = false;
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        // Without the npos case, nl + 1 would wrap to 0 and the last line would be read again for
        // ever.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        auto read = reader.Line(line);
        if (read.error) {
            result.commands.clear();
            result.error = std::move(read.error);
            return result;
        }
        if (read.command)
            result.commands.push_back(std::move(*read.command));
    }
    result.error = reader.End();
    if (result.error)
        result.commands.clear();
    return result;
}

} // namespace brellwin::replay
