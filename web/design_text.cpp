// design_text.cpp: writes the design's JSON as a C++ header, for the page's game to carry the text alone: made at build time, so that no JSON library is in the page's wasm; and as the JSON itself, for the build's tools that write the page from it.
//
//   brellwin-design-text design_text.h design.json
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "design_json.h"

namespace {

// text as the body of a C++ string literal: printable ASCII as it is, but for
// the quote and the backslash; every other byte as three octal digits, which
// no following digit can lengthen.
std::string Literal(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        }
    }
    return out;
}

// Writes text to the file at path, or throws.
void Write(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error(std::string(path) + ": cannot be written");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: brellwin-design-text design_text.h design.json\n", stderr);
        return 2;
    }
    try {
        // Made whole before a file is opened: a text that cannot be made
        // leaves no file behind.
        const std::string json = brellwin::web::DesignJson();
        Write(argv[1], "// design_text.h: made by brellwin-design-text from design_json.cpp; not to be edited.\n"
                       "#pragma once\n\n"
                       "namespace brellwin::web {\n\n"
                       "inline constexpr char DesignText[] = \"" +
                           Literal(json) +
                           "\";\n\n"
                           "} // namespace brellwin::web\n");
        Write(argv[2], json + "\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brellwin-design-text: %s\n", e.what());
        return 1;
    }
    return 0;
}
