// errors.h: the exceptions a handler can raise, and the text a player reads of each.
#pragma once

#include <exception>
#include <string>

#include "arithmetic_errors.h"

namespace brellwin {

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

// The text of the message box that reports e: its message, closed by "。"
// as every error box of the game is, whatever raised the error.
inline std::string MessageBoxText(const std::exception& e)
{
    return std::string(e.what()) + "\u3002";
}

} // namespace brellwin
