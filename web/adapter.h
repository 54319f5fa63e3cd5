// adapter.h: the game's window in a web page: what each handler does, gathered into one batch for the page to paint.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cues.h"
#include "design.h"
#include "errors.h"
#include "game.h"
#include "handler.h"
#include "shepherd.h"
#include "synth.h"
#include "window.h"

namespace brellwin::web {

// Numbers appended in room that is kept from one batch to the next and
// grows only when it must. Room a vector's resize makes is zeroed first, out
// of line; here a rectangle is five plain stores.
class TDrawList {
public:
    const std::int32_t* data() const { return room_.data(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }
    // Room for n more numbers at the end, to be written there.
    std::int32_t* Append(std::size_t n)
    {
        if (room_.size() - size_ < n) [[unlikely]]
            Grow(n);
        std::int32_t* at = room_.data() + size_;
        size_ += n;
        return at;
    }

private:
    void Grow(std::size_t n);

    std::vector<std::int32_t> room_;
    std::size_t size_ = 0;
};

// A rectangle in a batch's draws: left, top, right, bottom (exclusive), colour.
inline constexpr std::size_t NumbersPerDraw = 5;

// Everything one handler did to the window. The page paints the draws in
// order and takes over the last caption, timer state and score line.
struct TBatch {
    // NumbersPerDraw a rectangle; a pixel is a 1x1 rectangle. Not clipped:
    // the page's canvas clips.
    TDrawList Draws;
    bool ClientSizeSet = false; // the game sized the client area itself, to this:
    std::int16_t ClientWidth = 0;
    std::int16_t ClientHeight = 0;
    std::optional<std::string> Caption;
    std::optional<bool> Timer;
    std::optional<std::string> Comment;
    bool ShowDialog = false;
    std::vector<std::string> Errors; // message box texts, in the order raised
    // The sound of a timer interval: sound::BlockFrames frames, interleaved
    // left and right, while the synthesizer sounds; empty otherwise.
    std::span<const std::int16_t> Samples;
};

// Implements Window by writing into the batch of the handler that runs.
class TWebWindow final : public Window {
public:
    void SetBrushColor(TColor color) override { brush_ = color; }
    void FillRect(const TRect& r) override;
    void SetPixel(std::int16_t x, std::int16_t y, TColor color) override;
    std::int16_t ClientWidth() const override { return width_; }
    std::int16_t ClientHeight() const override { return height_; }
    void SetClientWidth(std::int16_t width) override;
    void SetClientHeight(std::int16_t height) override;
    void SetScoreCaption(const std::string& text) override { batch_.Caption = text; }
    void SetTimerEnabled(bool enabled) override;
    void SetCommentCaption(const std::string& text) override { batch_.Comment = text; }
    void ShowDialogModal() override;
    bool DialogVisible() const override { return dialogVisible_; }

    // What the page does to the window, not the game.
    void Resize(std::int16_t width, std::int16_t height);
    void CloseDialog() { dialogVisible_ = false; }
    bool TimerEnabled() const { return timerEnabled_; }

    // A new batch keeps the room of the last one's draws.
    void BeginBatch()
    {
        TDrawList draws = std::move(batch_.Draws);
        draws.clear();
        batch_ = TBatch{};
        batch_.Draws = std::move(draws);
    }
    void Report(const std::exception& e) { batch_.Errors.push_back(MessageBoxText(e)); }
    const TBatch& Batch() const { return batch_; }
    void SetSamples(std::span<const std::int16_t> samples) { batch_.Samples = samples; }

private:
    void ClientSizeSet();
    void Draw(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, TColor color);

    TBatch batch_;
    TColor brush_ = clWhite;
    std::int16_t width_ = Form1Design.ClientWidth;
    std::int16_t height_ = Form1Design.ClientHeight;
    bool timerEnabled_ = false;
    bool dialogVisible_ = false;
};

// The game and its window as the page drives them: one call for each event,
// each giving the batch of what the handler did.
class TWebGame {
public:
    TWebGame() : game_(window_) {}
    TWebGame(const TWebGame&) = delete;
    TWebGame& operator=(const TWebGame&) = delete;

    const TBatch& Create(std::uint64_t seed, std::int16_t width, std::int16_t height);
    const TBatch& Resize(std::int16_t width, std::int16_t height);
    const TBatch& Pointer(std::int16_t x, std::int16_t y);
    // One timer interval. While the timer runs, the arrows held move the
    // shepherd (a pointer move, as a mouse's) before the tick, and the
    // tick's cues go to the synthesizer while the sound is on; while it
    // sounds, the interval's samples are rendered, the timer running or not.
    const TBatch& Tick(const sound::TShepherdKeys& keys = {});
    // The centre key: the pointer moved to the centre point.
    const TBatch& Centre();
    const TBatch& NewGame();
    // groupIndex: the group's place in OptionGroups, the Options menu's
    // order; tag: the chosen item's Tag.
    const TBatch& Option(std::int32_t groupIndex, std::int16_t tag);
    const TBatch& About();
    const TBatch& DialogClosed();

    // The player's sound settings. Turned on, the cues start afresh from
    // the next tick: events are heard against that tick alone.
    void SetSound(const sound::TSoundSettings& settings);
    const sound::TSoundSettings& Sound() const { return synth_.Settings(); }
    // Where the game has the pointer: the shepherd, the mouse's or the keys'.
    sound::TShepherdPlace PointerPlace() const;

    // Runs handler(game) as one event of the page, every error it throws
    // reported in the batch, which holds whatever it did before.
    template <typename Handler>
    const TBatch& Run(Handler&& handler);

private:
    // handler(game) run with its errors reported into the batch begun.
    template <typename Handler>
    void Guard(Handler&& handler);
    void Move(sound::TShepherdPlace to);

    TWebWindow window_;
    Game game_;
    bool created_ = false;
    sound::TSynth synth_;
    std::optional<sound::TCueInput> lastCues_;
    std::array<std::int16_t, sound::BlockFrames * sound::Channels> block_{};
};

template <typename Handler>
void TWebGame::Guard(Handler&& handler)
{
    RunGuarded([&] { handler(game_); }, [&](const std::exception& e) { window_.Report(e); });
}

template <typename Handler>
const TBatch& TWebGame::Run(Handler&& handler)
{
    window_.BeginBatch();
    Guard(std::forward<Handler>(handler));
    return window_.Batch();
}

} // namespace brellwin::web
