// runner.h: plays a checked script against the real game and writes its transcript.
#pragma once

#include <cstdint>
#include <vector>

#include "game.h"
#include "script.h"
#include "transcript.h"

namespace brellwin::replay {

// Told of the game's time as the script passes it.
class TickListener {
public:
    virtual ~TickListener() = default;
    // The tick handler ran (to its end, or until it raised), leaving this state.
    virtual void Ticked(const GameState& state) = 0;
    // A timer interval passed, after its tick if the timer was on.
    virtual void Passed() = 0;
};

class Runner {
public:
    Runner(Transcript& out, std::uint64_t seed) : out_(out), seed_(seed), window_(out), game_(window_) {}

    // The listener (or none) is told of every tick from now on.
    void Listen(TickListener* listener) { listener_ = listener; }

    void Run(const std::vector<Command>& commands);
    void Run(const Command& command);

    Game& GetGame() { return game_; }
    const Game& GetGame() const { return game_; }
    const TranscriptWindow& GetWindow() const { return window_; }

private:
    // Runs one handler as the window's event loop does: an error it raises
    // is reported, the rest of the handler is skipped and play goes on.
    template <typename Handler>
    void Handle(Handler&& handler);

    Transcript& out_;
    std::uint64_t seed_;
    bool created_ = false;
    TickListener* listener_ = nullptr;
    TranscriptWindow window_;
    Game game_;
};

} // namespace brellwin::replay
