// arithmetic_errors.h: the errors the numbers raise, and the base of every error a handler can raise.
#pragma once

#include <stdexcept>

namespace brellwin {

// Base of every error the game or its window layer raises. Whoever runs a
// handler catches this and reports what() in the caller's own way; nothing
// else escapes a handler. It lives with the numbers, the lowest layer, so
// that their errors are the game's errors too.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result too large for a 6-byte real, or an infinity or NaN being stored.
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// Round() of a value outside the 32-bit range, or of a NaN.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

} // namespace brellwin
