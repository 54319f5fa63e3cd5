// game.h: the game's handlers, run by the main window on its events.
#pragma once

#include <cstdint>

#include "options.h"
#include "random.h"
#include "state.h"
#include "window.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

// The rules of the game over one GameState. It knows its window only through
// the Window interface, and is told of time and chance: the clock seed comes
// into FormCreate, the ticks into Timer1Timer. A handler that raises leaves
// what it had stored; the caller reports the error and goes on.
class Game {
public:
    explicit Game(Window& window) : window_(window) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The main window was created: start values, the field, the first game.
    void FormCreate(std::uint64_t seed);
    // Game/New, and every other start of a game.
    void New1Click();
    // The client area changed size (and once from FormCreate).
    void FormResize();
    // The pointer moved, in client coordinates.
    void FormMouseMove(std::int16_t x, std::int16_t y);
    // One motion step of the flock; the first half of a tick.
    void FlockStep();
    // The 50 ms tick.
    void Timer1Timer();

    // The game's side of the option commands: the value of the chosen item's
    // Tag. The window keeps the check marks.
    void speedClick(std::int16_t tag);
    void sheepClick(std::int16_t tag);
    void timeClick(std::int16_t tag);
    // Help/About: the dialog opens with whatever score line it has.
    void About1Click();
    // The player closed the dialog. If a game ended meanwhile, its end is
    // finished now: the score line cleared, a new game, the timer on again.
    void DialogClosed();

    // True from a game's end until the dialog that reports it is closed.
    bool GameEndPending() const { return gameEndPending_; }

    GameState& State() { return state_; }
    const GameState& State() const { return state_; }

private:
    void SetMaxSpeed();
    void EndGame();

    Window& window_;
    GameState state_;
    TRandom random_;
    bool gameEndPending_ = false;
};

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
