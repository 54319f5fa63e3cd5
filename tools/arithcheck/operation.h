// operation.h: one operation of the extended arithmetic with its operands, and what it gave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace brellwin::arithcheck {

// Every operation the game does in extended, and the conversions around it.
enum class Op : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Abs,
    Less,
    LessEqual,
    Equal,
    FromInt32,   // the low 32 bits of a's significand, as a signed integer
    FromDraw,    // a's significand u, as u x 2^-64
    Round,       // a to the nearest 32-bit integer, ties to even
    StoreReal48, // a as the 6-byte real keeps it
    DivideBy     // a / Divisor(b): by b's reciprocal
};
inline constexpr int OpCount = 14;

std::string_view Name(Op op);
bool ParseOp(std::string_view name, Op& op);

struct Operation {
    Op What = Op::Add;
    ExtendedBits A;
    ExtendedBits B;
};

// What an operation gave: a value, an integer, a truth value or an error.
struct Outcome {
    enum class Kind : std::uint8_t { Value, Integer, Flag, Error };
    Kind What = Kind::Value;
    ExtendedBits Value;
    std::int64_t Integer = 0; // also the flag, 0 or 1
    std::string Error;        // "overflow", "invalid"

    static Outcome OfValue(ExtendedBits v) { return {Kind::Value, v, 0, {}}; }
    static Outcome OfInteger(std::int64_t n) { return {Kind::Integer, {}, n, {}}; }
    static Outcome OfFlag(bool f) { return {Kind::Flag, {}, f ? 1 : 0, {}}; }
    static Outcome OfError(std::string e) { return {Kind::Error, {}, 0, std::move(e)}; }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The text forms, one token each: a value as 4 + 16 hex digits (sign and
// exponent, significand), e.g. "3fff8000000000000000" for 1.
std::string Format(ExtendedBits v);
bool ParseBits(std::string_view text, ExtendedBits& v);
std::string Format(const Outcome& o);
bool ParseOutcome(std::string_view text, Outcome& o);
std::string Format(const Operation& op);

// True for a NaN's bits.
constexpr bool IsNaN(ExtendedBits v)
{
    return v.Exponent == 0x7FFF && (v.Significand << 1) != 0;
}

} // namespace brellwin::arithcheck
