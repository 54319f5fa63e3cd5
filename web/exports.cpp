// exports.cpp: the entry points core.js calls, and the batch laid out in wasm memory for it to read in one go.
#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "adapter.h"
#include "batch_layout.h"
#include "design_text.h"
#include "state.h"

namespace {

using brellwin::Low16;
using brellwin::web::BatchWord;
using brellwin::web::BatchWords;
using brellwin::web::ShepherdKeyBit;
using brellwin::web::TBatch;

static_assert(sizeof(void*) == 4, "core.js reads addresses as 32-bit numbers");

// A batch as core.js reads it: BatchWords' words, in their order.
using TBatchView = std::array<std::int32_t, BatchWords.size()>;

std::int32_t Address(const void* p)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p));
}

// The page's one game, and the last batch as core.js reads it.
struct TPageGame {
    brellwin::web::TWebGame game;
    TBatchView view{};
    std::string errors;
};

TPageGame& PageGame()
{
    static TPageGame page;
    return page;
}

// A text of the batch, where the handler wrote one: that it is set, its
// address and its length, at these words.
void SetText(TBatchView& v, const std::optional<std::string>& text, std::size_t set, std::size_t at, std::size_t length)
{
    if (!text)
        return;
    v[set] = 1;
    v[at] = Address(text->data());
    v[length] = static_cast<std::int32_t>(text->size());
}

const TBatchView* View(const TBatch& b)
{
    TPageGame& s = PageGame();
    s.errors.clear();
    for (const std::string& e : b.Errors) {
        s.errors += e;
        s.errors += '\0';
    }
    TBatchView& v = s.view;
    v = TBatchView{};
    v[BatchWord("draws")] = Address(b.Draws.data());
    v[BatchWord("drawCount")] = static_cast<std::int32_t>(b.Draws.size() / brellwin::web::NumbersPerDraw);
    v[BatchWord("clientSizeSet")] = b.ClientSizeSet;
    v[BatchWord("clientWidth")] = b.ClientWidth;
    v[BatchWord("clientHeight")] = b.ClientHeight;
    SetText(v, b.Caption, BatchWord("captionSet"), BatchWord("caption"), BatchWord("captionLength"));
    if (b.Timer) {
        v[BatchWord("timerSet")] = 1;
        v[BatchWord("timer")] = *b.Timer;
    }
    SetText(v, b.Comment, BatchWord("commentSet"), BatchWord("comment"), BatchWord("commentLength"));
    v[BatchWord("showDialog")] = b.ShowDialog;
    v[BatchWord("errors")] = Address(s.errors.data());
    v[BatchWord("errorsLength")] = static_cast<std::int32_t>(s.errors.size());
    v[BatchWord("samples")] = Address(b.Samples.data());
    v[BatchWord("sampleFrames")] = static_cast<std::int32_t>(b.Samples.size() / brellwin::sound::Channels);
    const brellwin::sound::TShepherdPlace pointer = s.game.PointerPlace();
    v[BatchWord("pointerX")] = pointer.X;
    v[BatchWord("pointerY")] = pointer.Y;
    return &v;
}

} // namespace

// Each handler's export runs it as one event of the page and gives the
// address of its batch, laid out as BatchWords says; the batch, and the
// texts and draws it points to, hold until the next export is called. An
// error a handler raises is in the batch, never thrown to the page. Page
// coordinates and sizes come as 32-bit numbers and are taken to 16 bits as
// the game's window gives them.
extern "C" {

// Takes nothing; gives the address of the design table and the batch's
// layout as JSON, in UTF-8, NUL-terminated (the shape core.js's header
// gives), the same text at each call, for the life of the page.
EMSCRIPTEN_KEEPALIVE const char* brellwin_design()
{
    return brellwin::web::DesignText;
}

// Takes the seed's low and high 32 bits and the client size the page has room
// for; creates the game (FormCreate), which may set a larger size. Gives the
// batch.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_create(std::uint32_t seedLow, std::uint32_t seedHigh, std::int32_t width,
                                                       std::int32_t height)
{
    const std::uint64_t seed = std::uint64_t{seedHigh} << 32 | seedLow;
    return View(PageGame().game.Create(seed, Low16(width), Low16(height)));
}

// Takes the field's new client size (FormResize); the game may set a larger
// one. Before brellwin_create the size is only kept. Gives the batch.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_resize(std::int32_t width, std::int32_t height)
{
    return View(PageGame().game.Resize(Low16(width), Low16(height)));
}

// Takes the pointer's place in client pixels, maybe outside the field
// (FormMouseMove). Gives the batch, which holds nothing the page shows.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_pointer(std::int32_t x, std::int32_t y)
{
    return View(PageGame().game.Pointer(Low16(x), Low16(y)));
}

// Takes the keyboard shepherd's keys (ShepherdKeyBits' bits): one timer
// interval, in which the shepherd moves and the timer fires (Timer1Timer)
// while it runs. Gives the batch: the flock drawn, the status, at the end
// of a game the dialog shown, and the interval's samples while the sound
// sounds.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_tick(std::uint32_t keys)
{
    const auto held = [&](std::uint32_t bit) { return (keys & bit) != 0; };
    return View(PageGame().game.Tick({.Left = held(ShepherdKeyBit("left")),
                                      .Right = held(ShepherdKeyBit("right")),
                                      .Up = held(ShepherdKeyBit("up")),
                                      .Down = held(ShepherdKeyBit("down")),
                                      .Shift = held(ShepherdKeyBit("shift"))}));
}

// Takes nothing: the centre key, the pointer put on the centre point
// (FormMouseMove). Gives the batch.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_centre()
{
    return View(PageGame().game.Centre());
}

// Takes the player's sound settings: on (0 or 1), the volume
// (sound::MinVolume to VolumeSteps) and mono (0 or 1). Heard from the next
// interval's samples on.
EMSCRIPTEN_KEEPALIVE void brellwin_sound(std::int32_t on, std::int32_t volume, std::int32_t mono)
{
    PageGame().game.SetSound({.On = on != 0, .Volume = volume, .Mono = mono != 0});
}

// Takes nothing: Game/New. Gives the batch.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_new_game()
{
    return View(PageGame().game.NewGame());
}

// Takes the option group's place in GameCore.design.options.groups, which is
// OptionGroups' order, and the chosen item's Tag: an item of Speed, Sheep or
// Timer chosen. Gives the batch; a place that is no group's is reported in
// it as an invalid cast.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_option(std::int32_t groupIndex, std::int32_t tag)
{
    return View(PageGame().game.Option(groupIndex, Low16(tag)));
}

// Takes nothing: Help/About. Gives the batch, in which the dialog is shown.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_about()
{
    return View(PageGame().game.About());
}

// Takes nothing: the dialog's OK was pressed and the page has closed it.
// Gives the batch: after the end of a game, the score line cleared and the
// next game started; with no dialog open, nothing.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_dialog_closed()
{
    return View(PageGame().game.DialogClosed());
}

} // extern "C"
