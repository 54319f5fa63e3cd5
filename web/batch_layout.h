// batch_layout.h: a batch as exports.cpp lays it out in wasm memory for core.js: the names of its words, in order, the one list both sides read.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace brellwin::web {

// One 32-bit word each, word i at 4 i bytes past the batch's address, and no
// more. The page is handed this list with the design (its batch.words) and
// reads each word by its name. An address is of bytes in wasm memory.
inline constexpr std::array<std::string_view, 16> BatchWords{
    "draws", // the address of drawCount x NumbersPerDraw numbers
    "drawCount",     "clientSizeSet", "clientWidth", "clientHeight", "captionSet",
    "caption", // the address of captionLength bytes of UTF-8
    "captionLength", "timerSet",      "timer",       "commentSet",
    "comment", // as the caption
    "commentLength", "showDialog",
    "errors", // the address of errorsLength bytes: each text followed by a NUL
    "errorsLength",
};

// The place of the word of that name; a name not in the list does not compile.
consteval std::size_t BatchWord(std::string_view name)
{
    for (std::size_t i = 0; i < BatchWords.size(); ++i) {
        if (BatchWords[i] == name)
            return i;
    }
    throw "BatchWords has no word of that name";
}

} // namespace brellwin::web
