// operation.cpp: names and text forms of operations and outcomes.
#include "operation.h"

#include <array>
#include <charconv>

namespace brellwin::arithcheck {
namespace {

// Entries stand in the order of Op's enumerators, because Name and ParseOp cast between index and
// Op. A new operation needs its word at the same position here and OpCount raised; too few words
// would leave empty names at the end.
constexpr std::array<std::string_view, OpCount> Names = {
    "add", "sub", "mul", "div", "neg", "abs", "lt", "le", "eq", "int32", "draw", "round", "store", "divby",
};

constexpr char Digits[] = "0123456789abcdef";

void AppendHex(std::string& out, std::uint64_t v, int digits)
{
    // Highest digit first, leading zeros kept: 0x3fff with 4 digits is shifted by 12, 8, 4 and 0,
    // giving "3fff". Bits above the asked digits are dropped.
    for (int i = digits - 1; i >= 0; --i)
        out += Digits[(v >> (4 * i)) & 0xF];
}

bool ParseHex(std::string_view text, std::uint64_t& v)
{
    // Sixteen digits fill 64 bits exactly, so the conversion below cannot overflow.
    if (text.empty() || text.size() > 16)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    // from_chars stops at the first character that is no hex digit, so the end must be checked to
    // refuse a token with a bad tail.
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string_view Name(Op op)
{
    return Names[static_cast<std::size_t>(op)];
}

bool ParseOp(std::string_view name, Op& op)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) {
            op = static_cast<Op>(i);
            return true;
        }
    return false;
}

std::string Format(ExtendedBits v)
{
    std::string s;
    // The sign goes in bit 15, above the 15-bit exponent: -1 has exponent 3fff and so begins with
    // "bfff".
    AppendHex(s, (v.Negative ? 0x8000u : 0u) | v.Exponent, 4);
    AppendHex(s, v.Significand, 16);
    return s;
}

bool ParseBits(std::string_view text, ExtendedBits& v)
{
    std::uint64_t signExponent = 0;
    // The length is checked first, so both substr calls are in range. On false, v may already be
    // partly overwritten.
    if (text.size() != 20 || !ParseHex(text.substr(0, 4), signExponent) || !ParseHex(text.substr(4), v.Significand))
        return false;
    v.Negative = (signExponent & 0x8000) != 0;
    v.Exponent = static_cast<std::uint16_t>(signExponent & 0x7FFF);
    return true;
}

std::string Format(const Outcome& o)
{
    switch (o.What) {
    case Outcome::Kind::Value: return Format(o.Value);
    case Outcome::Kind::Integer: return "i" + std::to_string(o.Integer);
    case Outcome::Kind::Flag: return o.Integer != 0 ? "true" : "false";
    case Outcome::Kind::Error: return "!" + o.Error;
    }
    return {};
}

bool ParseOutcome(std::string_view text, Outcome& o)
{
    // The forms cannot be confused: '!' and 'i' are no hex digits, and "false", though it starts
    // with one, is not 20 characters long.
    if (text == "true" || text == "false") {
        o = Outcome::OfFlag(text == "true");
        return true;
    }
    if (!text.empty() && text[0] == '!') {
        o = Outcome::OfError(std::string(text.substr(1)));
        return true;
    }
    if (!text.empty() && text[0] == 'i') {
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), n);
        // Set before the check, so o changes even when the number is refused; "i-5" gives -5.
        o = Outcome::OfInteger(n);
        return ec == std::errc() && end == text.data() + text.size() && text.size() > 1;
    }
    ExtendedBits v;
    if (!ParseBits(text, v))
        return false;
    o = Outcome::OfValue(v);
    return true;
}

std::string Format(const Operation& op)
{
    return std::string(Name(op.What)) + ' ' + Format(op.A) + ' ' + Format(op.B);
}

} // namespace brellwin::arithcheck
