// errors.h: the exceptions a handler can raise, with the class library's messages.
#pragma once

#include <stdexcept>
#include <string>

namespace brellwin {

// Base of every error the game or its window layer raises. Whoever runs a
// handler catches this and reports what() in a message box; nothing else
// escapes a handler.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result too large for a 6-byte real, or an infinity or NaN being stored.
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

// Round() of a value outside the 32-bit range, or of a NaN.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// An option handler reached by something that is not a menu item.
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// Showing modally a window that is already visible.
class EInvalidOperation : public Exception {
public:
    EInvalidOperation() : Exception("Cannot make a visible window modal") {}
};

// The text of the message box that reports e: its message and the full stop
// the original program put after it.
inline std::string MessageBoxText(const std::exception& e)
{
    return std::string(e.what()) + "\u3002";
}

} // namespace brellwin
