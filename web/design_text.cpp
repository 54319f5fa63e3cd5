// design_text.cpp: writes the design's JSON as a C++ header, for the page's game to carry the text alone: made at build time, so that no JSON library is in the page's wasm.
//
//   brellwin-design-text design_text.h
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: brellwin-design-text design_text.h\n", stderr);
        return 2;
    }
    try {
        // Made whole before the file is opened: a text that cannot be made
        // leaves no file behind.
        const std::string text = Literal(brellwin::web::DesignJson());
        std::ofstream out(argv[1], std::ios::binary);
        out << "// design_text.h: made by brellwin-design-text from design_json.cpp; not to be edited.\n"
            << "#pragma once\n\n"
            << "namespace brellwin::web {\n\n"
            << "inline constexpr char DesignText[] = \"" << text << "\";\n\n"
            << "} // namespace brellwin::web\n";
        out.close();
        if (!out)
            throw std::runtime_error("cannot be written");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brellwin-design-text: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
