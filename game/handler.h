// handler.h: running one of the game's handlers as an event loop does.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

#include "errors.h"

namespace brellwin {

// Runs handler. An error the game or its window raises is handed to report,
// which tells the player in the caller's own way (a message box, a
// transcript line, ...); the rest of the handler is skipped, what it stored
// stays, and the caller goes on with its next event. True when the handler
// ran to its end.
template <typename Handler, typename Report>
bool RunHandler(Handler&& handler, Report&& report)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const Exception& e) {
        std::forward<Report>(report)(e);
        return false;
    }
}

// RunHandler for a window on the player's screen: whatever else the handler
// throws (a library's error, or no exception at all) is a fault of the
// program, but it is reported the same way, as an error the player can
// see, rather than let out into the event loop, which would end the program
// or drop what the handler had drawn. report takes a std::exception.
template <typename Handler, typename Report>
bool RunGuarded(Handler&& handler, Report&& report)
{
    try {
        return RunHandler(std::forward<Handler>(handler), report);
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("Unknown error"));
    }
    return false;
}

} // namespace brellwin
