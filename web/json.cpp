// json.cpp: JSON strings escaped in full, and the commas and brackets of the values around them.
#include "json.h"

#include <stdexcept>
#include <utility>

namespace brellwin::web {
namespace {

// The length of the UTF-8 sequence that starts s[at], checked whole, or 0
// when it is no well-formed sequence (a stray continuation byte, one cut
// short, an overlong form, a surrogate, or beyond U+10FFFF).
std::size_t SequenceLength(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    char32_t c = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII, and the last
    // range below stops at F4 because F5 and up would pass U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        least = 0x80;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        least = 0x800;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        least = 0x10000;
        c = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads length bytes from at on. The caller keeps at below
    // s.size(), so the subtraction cannot wrap.
    if (s.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
        c = c << 6 | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its least of
    // 0x800, and F4 90 80 80 to 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return 0;
    return length;
}

constexpr char Hex[] = "0123456789abcdef";

void AppendEscape(std::string& out, char32_t c)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Hex[(c >> shift) & 0xFu];
}

} // namespace

void AppendJsonString(std::string& out, std::string_view s)
{
    out += '"';
    // The step is taken in the body, by a whole sequence, and before the switch, whose continue
    // would otherwise come back to the same byte.
    for (std::size_t at = 0; at < s.size();) {
        const char c = s[at];
        const std::size_t length = SequenceLength(s, at);
        // By now out already holds the opening quote and whatever came before the bad byte;
        // nothing is rolled back.
        if (length == 0)
            throw std::invalid_argument("not UTF-8 at byte " + std::to_string(at) + " of a JSON string");
        const std::string_view sequence = s.substr(at, length);
        at += length;
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            AppendEscape(out, static_cast<unsigned char>(c));
        } else if (sequence == "\u2028" || sequence == "\u2029") {
            // JSON takes the line and paragraph separators as they are, but
            // JavaScript before ES2019 ends a string at them: escaped, the
            // text is a literal for any script too.
            AppendEscape(out, sequence == "\u2028" ? 0x2028 : 0x2029);
        } else {
            out += sequence;
        }
    }
    out += '"';
}

void TJsonWriter::BeforeValue()
{
    // open_ always has its Top entry at the bottom, since Close pops only an Object or an Array,
    // so back() is valid.
    TOpen& at = open_.back();
    switch (at.place) {
    case Place::Top:
        if (!at.empty)
            throw std::logic_error("a second JSON value after the first");
        break;
    case Place::Object:
        if (!at.keyed)
            throw std::logic_error("a JSON value in an object with no key");
        // Uses up the key, so that a second value needs a Key of its own. The comma between
        // members was already written by Key.
        at.keyed = false;
        break;
    case Place::Array:
        if (!at.empty)
            text_ += ',';
        break;
    }
    at.empty = false;
}

TJsonWriter& TJsonWriter::Key(std::string_view key)
{
    TOpen& at = open_.back();
    if (at.place != Place::Object || at.keyed)
        throw std::logic_error("a JSON key where no key goes");
    if (!at.empty)
        text_ += ',';
    at.empty = false;
    at.keyed = true;
    AppendJsonString(text_, key);
    text_ += ':';
    return *this;
}

TJsonWriter& TJsonWriter::BeginObject()
{
    // Has to run before the push: it settles the comma and key of the enclosing container, not of
    // the new one.
    BeforeValue();
    text_ += '{';
    open_.push_back(TOpen{Place::Object});
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray()
{
    BeforeValue();
    text_ += '[';
    open_.push_back(TOpen{Place::Array});
    return *this;
}

void TJsonWriter::Close(Place place, char bracket)
{
    const TOpen& at = open_.back();
    // An unused key is refused here, as it would leave text such as {"a":} behind.
    if (at.place != place || at.keyed)
        throw std::logic_error("a JSON container closed that is not open, or an object's key with no value");
    open_.pop_back();
    text_ += bracket;
}

TJsonWriter& TJsonWriter::EndObject()
{
    Close(Place::Object, '}');
    return *this;
}

TJsonWriter& TJsonWriter::EndArray()
{
    Close(Place::Array, ']');
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view s)
{
    BeforeValue();
    AppendJsonString(text_, s);
    return *this;
}

TJsonWriter& TJsonWriter::Number(std::int32_t n)
{
    BeforeValue();
    text_ += std::to_string(n);
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool b)
{
    BeforeValue();
    text_ += b ? "true" : "false";
    return *this;
}

std::string TJsonWriter::Take()
{
    // One entry left means every container is closed; that entry is still empty if no value was
    // ever written.
    if (open_.size() != 1 || open_.back().empty)
        throw std::logic_error("a JSON value taken before it is complete");
    // Back to the starting state, with text_ emptied below, so the writer can build another value.
    open_ = {TOpen{Place::Top}};
    return std::exchange(text_, {});
}

} // namespace brellwin::web
