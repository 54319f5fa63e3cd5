// batch_layout.h: a batch as exports.cpp lays it out in wasm memory for core.js: the names of its words, in order, the one list both sides read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brellwin::web {

// One 32-bit word each, word i at 4 i bytes past the batch's address, and no
// more. The page is handed this list with the design (its batch.words) and
// reads each word by its name. An address is of bytes in wasm memory.
inline constexpr std::array<std::string_view, 20> BatchWords{
    "draws", // the address of drawCount x NumbersPerDraw numbers
    "drawCount",     "clientSizeSet", "clientWidth", "clientHeight", "captionSet",
    "caption", // the address of captionLength bytes of UTF-8
    "captionLength", "timerSet",      "timer",       "commentSet",
    "comment", // as the caption
    "commentLength", "showDialog",
    "samples", // the address of sampleFrames x 2 16-bit samples, left and right
    "sampleFrames",  "pointerX",      "pointerY",
    "errors", // the address of errorsLength bytes: each text followed by a NUL
    "errorsLength",
};

// The keyboard shepherd's keys as brellwin_tick takes them: bit i is the
// key of that name, held (or pressed and let go) since the last tick.
inline constexpr std::array<std::string_view, 5> ShepherdKeyBits{"left", "right", "up", "down", "shift"};

// The place of the name in the list; a name not in it does not compile.
template <std::size_t N>
consteval std::size_t PlaceIn(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return i;
    }
    throw "no word of that name";
}

consteval std::size_t BatchWord(std::string_view name)
{
    return PlaceIn(BatchWords, name);
}

consteval std::uint32_t ShepherdKeyBit(std::string_view name)
{
    return std::uint32_t{1} << PlaceIn(ShepherdKeyBits, name);
}

} // namespace brellwin::web
