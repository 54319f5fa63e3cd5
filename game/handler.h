// handler.h: running one of the game's handlers as an event loop does.
#pragma once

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

} // namespace brellwin
