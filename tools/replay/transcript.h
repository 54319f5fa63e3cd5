// transcript.h: a window with no screen, which writes down everything the game does to it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "design.h"
#include "real48.h"
#include "state.h"
#include "window.h"

namespace brellwin::replay {

// The transcript's text, kept in memory and written out in large pieces.
class Transcript {
public:
    explicit Transcript(std::FILE* out = nullptr) : out_(out) {}
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;
    ~Transcript() { Flush(); }

    Transcript& operator<<(std::string_view s);
    Transcript& operator<<(std::int64_t n);
    Transcript& operator<<(char c)
    {
        text_ += c;
        return *this;
    }
    void EndLine();
    void Flush();
    // The errno of the first write to the file that failed, or 0. After a
    // failed write nothing more is written or kept.
    int WriteError() const { return writeError_; }
    // What was written since the last Take (when there is no file to write to).
    std::string Take() { return std::exchange(text_, {}); }

private:
    std::FILE* out_;
    std::string text_;
    int writeError_ = 0;
};

std::string Hex(TColor color);
std::string Hex(const Real48& r);

// Implements the game's window by writing one transcript line per operation.
class TranscriptWindow : public Window {
public:
    explicit TranscriptWindow(Transcript& out) : out_(out) {}

    void SetBrushColor(TColor color) override { brush_ = color; }
    void FillRect(const TRect& r) override;
    void SetPixel(std::int16_t x, std::int16_t y, TColor color) override;
    std::int16_t ClientWidth() const override { return width_; }
    std::int16_t ClientHeight() const override { return height_; }
    void SetClientWidth(std::int16_t width) override;
    void SetClientHeight(std::int16_t height) override;
    void SetScoreCaption(const std::string& text) override;
    void SetTimerEnabled(bool enabled) override;
    void SetCommentCaption(const std::string& text) override;
    void ShowDialogModal() override;
    bool DialogVisible() const override { return dialogVisible_; }

    // What the player does to the window, not the game.
    void Resize(std::int16_t width, std::int16_t height);
    void StartTimer() { timerEnabled_ = true; }
    void CloseDialog();
    bool TimerEnabled() const { return timerEnabled_; }

private:
    Transcript& out_;
    TColor brush_ = 0x00FFFFFF;
    std::int16_t width_ = Form1Design.ClientWidth;
    std::int16_t height_ = Form1Design.ClientHeight;
    bool timerEnabled_ = false;
    bool dialogVisible_ = false;
};

// A dump: the game variables on one line, then one line for each of the 100 sheep.
void Dump(Transcript& out, const GameState& s);

} // namespace brellwin::replay
