// adapter.cpp: the web window's batch, and each page event handed to its handler.
#include "adapter.h"

#include <algorithm>

#include "cue_input.h"

namespace brellwin::web {

void TDrawList::Grow(std::size_t n)
{
    // Doubled, so that a batch of any length is written in few copies.
    room_.resize(std::max(2 * room_.size(), size_ + n));
}

void TWebWindow::Draw(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, TColor color)
{
    // Five stores into room kept from the last batch; a generic insert costs
    // more than the rectangle's whole share of a tick.
    std::int32_t* d = batch_.Draws.Append(NumbersPerDraw);
    d[0] = left;
    d[1] = top;
    d[2] = right;
    d[3] = bottom;
    d[4] = static_cast<std::int32_t>(color);
}

void TWebWindow::FillRect(const TRect& r)
{
    Draw(r.Left, r.Top, r.Right, r.Bottom, brush_);
}

void TWebWindow::SetPixel(std::int16_t x, std::int16_t y, TColor color)
{
    // In 32 bits, so that a pixel at the 16-bit edge is not an empty rectangle.
    Draw(x, y, std::int32_t{x} + 1, std::int32_t{y} + 1, color);
}

void TWebWindow::ClientSizeSet()
{
    batch_.ClientSizeSet = true;
    batch_.ClientWidth = width_;
    batch_.ClientHeight = height_;
}

void TWebWindow::SetClientWidth(std::int16_t width)
{
    width_ = width;
    ClientSizeSet();
}

void TWebWindow::SetClientHeight(std::int16_t height)
{
    height_ = height;
    ClientSizeSet();
}

void TWebWindow::SetTimerEnabled(bool enabled)
{
    timerEnabled_ = enabled;
    batch_.Timer = enabled;
}

void TWebWindow::ShowDialogModal()
{
    if (dialogVisible_)
        throw EInvalidOperation();
    dialogVisible_ = true;
    batch_.ShowDialog = true;
}

void TWebWindow::Resize(std::int16_t width, std::int16_t height)
{
    width_ = width;
    height_ = height;
}

const TBatch& TWebGame::Create(std::uint64_t seed, std::int16_t width, std::int16_t height)
{
    return Run([&](Game& game) {
        window_.Resize(width, height);
        // The timer runs from the window's creation, before the creation handler.
        window_.SetTimerEnabled(true);
        created_ = true;
        game.FormCreate(seed);
    });
}

const TBatch& TWebGame::Resize(std::int16_t width, std::int16_t height)
{
    return Run([&](Game& game) {
        window_.Resize(width, height);
        if (created_)
            game.FormResize();
    });
}

const TBatch& TWebGame::Pointer(std::int16_t x, std::int16_t y)
{
    return Run([&](Game& game) { game.FormMouseMove(x, y); });
}

void TWebGame::Move(sound::TShepherdPlace to)
{
    Guard([&](Game& game) { game.FormMouseMove(to.X, to.Y); });
}

sound::TShepherdPlace TWebGame::PointerPlace() const
{
    return {game_.State().MouseX, game_.State().MouseY};
}

const TBatch& TWebGame::Tick(const sound::TShepherdKeys& keys)
{
    window_.BeginBatch();
    // A stopped timer does not fire, and the window under a dialog takes
    // no pointer.
    if (window_.TimerEnabled()) {
        if (!window_.DialogVisible()) {
            if (const auto to = sound::ShepherdMove(PointerPlace(), keys, ShepherdFieldOf(game_.State())))
                Move(*to);
        }
        Guard([](Game& game) { game.Timer1Timer(); });
        // Also after a tick that raised: the state is what the player sees.
        if (synth_.Settings().On) {
            const sound::TCueInput input = CueInputOf(game_.State());
            synth_.Cue(sound::CuesOf(input, lastCues_ ? &*lastCues_ : nullptr));
            lastCues_ = input;
        }
    }
    if (!synth_.Silent()) {
        synth_.Render(block_);
        window_.SetSamples(block_);
    }
    return window_.Batch();
}

const TBatch& TWebGame::Centre()
{
    window_.BeginBatch();
    if (created_ && !window_.DialogVisible())
        Move(sound::CentreJump(ShepherdFieldOf(game_.State())));
    return window_.Batch();
}

void TWebGame::SetSound(const sound::TSoundSettings& settings)
{
    if (settings.On && !synth_.Settings().On)
        lastCues_.reset();
    synth_.Set(settings);
}

const TBatch& TWebGame::NewGame()
{
    return Run([](Game& game) { game.New1Click(); });
}

const TBatch& TWebGame::Option(std::int32_t groupIndex, std::int16_t tag)
{
    return Run([&](Game& game) {
        // Only an option item carries a Tag to the option handlers; a command
        // from anything else is a bad cast, as on the desktop.
        if (groupIndex < 0 || groupIndex >= std::ssize(OptionGroups))
            throw EInvalidCast();
        switch (OptionGroups[static_cast<std::size_t>(groupIndex)].Id) {
        case OptionGroupId::Speed: game.speedClick(tag); break;
        case OptionGroupId::Sheep: game.sheepClick(tag); break;
        case OptionGroupId::Time: game.timeClick(tag); break;
        }
    });
}

const TBatch& TWebGame::About()
{
    return Run([](Game& game) { game.About1Click(); });
}

const TBatch& TWebGame::DialogClosed()
{
    return Run([&](Game& game) {
        // OK is pressed only in an open dialog.
        if (!window_.DialogVisible())
            return;
        window_.CloseDialog();
        game.DialogClosed();
    });
}

} // namespace brellwin::web
