// exports.cpp: the entry points core.js calls, and the batch laid out in wasm memory for it to read in one go.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "adapter.h"
#include "design_json.h"
#include "state.h"

namespace {

using brellwin::Low16;
using brellwin::web::TBatch;

static_assert(sizeof(void*) == 4, "core.js reads addresses as 32-bit numbers");

// A batch as core.js reads it: one 32-bit word a field, in the order of
// BatchFields in core.js.
struct TBatchView {
    std::int32_t Draws; // address of DrawCount x NumbersPerDraw numbers
    std::int32_t DrawCount;
    std::int32_t ClientSizeSet;
    std::int32_t ClientWidth;
    std::int32_t ClientHeight;
    std::int32_t CaptionSet;
    std::int32_t Caption; // address of CaptionLength bytes of UTF-8
    std::int32_t CaptionLength;
    std::int32_t TimerSet;
    std::int32_t Timer;
    std::int32_t CommentSet;
    std::int32_t Comment;
    std::int32_t CommentLength;
    std::int32_t ShowDialog;
    std::int32_t Errors; // address of ErrorsLength bytes: each text followed by a NUL
    std::int32_t ErrorsLength;
};

// core.js reads word i of the view at the address plus 4 i: no padding, no
// field moved, none added or taken away without core.js changing too.
constexpr bool AtWord(std::size_t offset, std::size_t word)
{
    return offset == word * sizeof(std::int32_t);
}
static_assert(AtWord(offsetof(TBatchView, Draws), 0));
static_assert(AtWord(offsetof(TBatchView, DrawCount), 1));
static_assert(AtWord(offsetof(TBatchView, ClientSizeSet), 2));
static_assert(AtWord(offsetof(TBatchView, ClientWidth), 3));
static_assert(AtWord(offsetof(TBatchView, ClientHeight), 4));
static_assert(AtWord(offsetof(TBatchView, CaptionSet), 5));
static_assert(AtWord(offsetof(TBatchView, Caption), 6));
static_assert(AtWord(offsetof(TBatchView, CaptionLength), 7));
static_assert(AtWord(offsetof(TBatchView, TimerSet), 8));
static_assert(AtWord(offsetof(TBatchView, Timer), 9));
static_assert(AtWord(offsetof(TBatchView, CommentSet), 10));
static_assert(AtWord(offsetof(TBatchView, Comment), 11));
static_assert(AtWord(offsetof(TBatchView, CommentLength), 12));
static_assert(AtWord(offsetof(TBatchView, ShowDialog), 13));
static_assert(AtWord(offsetof(TBatchView, Errors), 14));
static_assert(AtWord(offsetof(TBatchView, ErrorsLength), 15));
static_assert(AtWord(sizeof(TBatchView), 16), "core.js's BatchFields has 16 words");

std::int32_t Address(const void* p)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p));
}

// The page's one game, and the last batch as core.js reads it.
struct TPageGame {
    brellwin::web::TWebGame game;
    TBatchView view{};
    std::string errors;
    std::string design = brellwin::web::DesignJson();
};

TPageGame& PageGame()
{
    static TPageGame page;
    return page;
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
    v.Draws = Address(b.Draws.data());
    v.DrawCount = static_cast<std::int32_t>(b.Draws.size() / brellwin::web::NumbersPerDraw);
    v.ClientSizeSet = b.ClientSizeSet;
    v.ClientWidth = b.ClientWidth;
    v.ClientHeight = b.ClientHeight;
    if (b.Caption) {
        v.CaptionSet = 1;
        v.Caption = Address(b.Caption->data());
        v.CaptionLength = static_cast<std::int32_t>(b.Caption->size());
    }
    if (b.Timer) {
        v.TimerSet = 1;
        v.Timer = *b.Timer;
    }
    if (b.Comment) {
        v.CommentSet = 1;
        v.Comment = Address(b.Comment->data());
        v.CommentLength = static_cast<std::int32_t>(b.Comment->size());
    }
    v.ShowDialog = b.ShowDialog;
    v.Errors = Address(s.errors.data());
    v.ErrorsLength = static_cast<std::int32_t>(s.errors.size());
    return &v;
}

} // namespace

// Page coordinates and sizes come as 32-bit numbers and are taken to 16 bits
// as the game's window gives them.
extern "C" {

// The design table as JSON, NUL-terminated.
EMSCRIPTEN_KEEPALIVE const char* brellwin_design()
{
    return PageGame().design.c_str();
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_create(std::uint32_t seedLow, std::uint32_t seedHigh,
                                                       std::int32_t width, std::int32_t height)
{
    const std::uint64_t seed = std::uint64_t{seedHigh} << 32 | seedLow;
    return View(PageGame().game.Create(seed, Low16(width), Low16(height)));
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_resize(std::int32_t width, std::int32_t height)
{
    return View(PageGame().game.Resize(Low16(width), Low16(height)));
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_pointer(std::int32_t x, std::int32_t y)
{
    return View(PageGame().game.Pointer(Low16(x), Low16(y)));
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_tick()
{
    return View(PageGame().game.Tick());
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_new_game()
{
    return View(PageGame().game.NewGame());
}

// groupIndex: the group's place in GameCore.design.options.groups, which is
// OptionGroups' order.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_option(std::int32_t groupIndex, std::int32_t tag)
{
    return View(PageGame().game.Option(groupIndex, Low16(tag)));
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_about()
{
    return View(PageGame().game.About());
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_dialog_closed()
{
    return View(PageGame().game.DialogClosed());
}

} // extern "C"
