// exports.cpp: the entry points core.js calls, and the batch laid out in wasm memory for it to read in one go.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "adapter.h"
#include "options.h"

namespace {

using brellwin::web::TBatch;

static_assert(sizeof(void*) == 4, "core.js reads addresses as 32-bit numbers");

// A batch as core.js reads it: 32-bit numbers, the field order of Batch in core.js.
struct TBatchView {
    std::int32_t Draws; // address of DrawCount x 5 numbers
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

std::int32_t Address(const void* p)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p));
}

std::string_view GroupId(brellwin::OptionGroupId id)
{
    switch (id) {
    case brellwin::OptionGroupId::Speed: return "Speed";
    case brellwin::OptionGroupId::Sheep: return "Sheep";
    case brellwin::OptionGroupId::Time: return "Time";
    }
    return {};
}

void AppendJsonString(std::string& out, std::string_view s)
{
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// The option table in the shape core.js hands to the page.
std::string OptionsJson()
{
    std::string out = "[";
    for (const brellwin::TOptionGroup& group : brellwin::OptionGroups) {
        if (out.size() > 1)
            out += ',';
        out += "{\"id\":";
        AppendJsonString(out, GroupId(group.Id));
        out += ",\"name\":";
        AppendJsonString(out, group.Name);
        out += ",\"caption\":";
        AppendJsonString(out, group.Caption);
        out += ",\"items\":[";
        for (const brellwin::TOptionItem& item : group.Items) {
            if (&item != &group.Items.front())
                out += ',';
            out += "{\"name\":";
            AppendJsonString(out, item.Name);
            out += ",\"caption\":";
            AppendJsonString(out, item.Caption);
            out += ",\"tag\":" + std::to_string(item.Tag);
            out += ",\"checkedAtStart\":";
            out += item.CheckedAtStart ? "true" : "false";
            out += '}';
        }
        out += "]}";
    }
    out += ']';
    return out;
}

// The page's one game, and the last batch as core.js reads it.
struct TPageGame {
    brellwin::web::TWebGame game;
    TBatchView view{};
    std::string errors;
    std::string options = OptionsJson();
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
    v.DrawCount = static_cast<std::int32_t>(b.Draws.size() / 5);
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

// Page coordinates and sizes are taken to 16 bits as the game's window gives them.
std::int16_t Low16(std::int32_t v)
{
    return static_cast<std::int16_t>(v);
}

} // namespace

extern "C" {

// The option table as JSON, NUL-terminated.
EMSCRIPTEN_KEEPALIVE const char* brellwin_options()
{
    return PageGame().options.c_str();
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

// group: the index of the group in the option table.
EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_option(std::int32_t group, std::int32_t tag)
{
    return View(PageGame().game.Option(group, Low16(tag)));
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_about()
{
    return View(PageGame().game.About());
}

EMSCRIPTEN_KEEPALIVE const TBatchView* brellwin_dialog_closed()
{
    return View(PageGame().game.DialogClosed());
}

EMSCRIPTEN_KEEPALIVE std::int32_t brellwin_dialog_visible()
{
    return PageGame().game.DialogVisible();
}

} // extern "C"
