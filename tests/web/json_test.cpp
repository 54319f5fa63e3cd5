// json_test.cpp: the JSON the page is handed is JSON: every string escaped as JSON.parse wants, every comma in its place.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "json.h"

namespace brellwin::web {
namespace {

std::string Json(std::string_view s)
{
    std::string out;
    AppendJsonString(out, s);
    return out;
}

// What JSON requires escaped is escaped, the rest of UTF-8 goes as it is.
TEST(Json, StringsAreEscapedAsJsonRequires)
{
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"", R"("")"},
        {"&Veryfast", R"("&Veryfast")"},
        {R"(say "OK")", R"("say \"OK\"")"},
        {R"(C:\brellwin)", R"("C:\\brellwin")"},
        {"a/b", R"("a/b")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\0\x01\x1f"sv, R"("\u0000\u0001\u001f")"},
        {" ~\x7f", "\" ~\x7f\""},
        {"score\u3002 \u00e9 \U0001F411", "\"score\u3002 \u00e9 \U0001F411\""},
        {"\u2027\u2028\u2029\u202a", "\"\u2027\\u2028\\u2029\u202a\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json(c.in), c.out) << "escaping \"" << c.in << "\"";
}

// A string that is not UTF-8 cannot be JSON at all: it is refused.
TEST(Json, BytesThatAreNoUtf8AreRefused)
{
    const char* cases[] = {
        "\x80",             // a continuation byte alone
        "ok\xc3",           // a sequence cut short by the end
        "\xc3(",            // and by another character
        "\xc0\xaf",         // an overlong "/"
        "\xe0\x80\xaf",     // the same in three bytes
        "\xed\xa0\x80",     // the first surrogate, U+D800
        "\xed\xbf\xbf",     // and the last, U+DFFF
        "\xf4\x90\x80\x80", // beyond U+10FFFF
        "\xf8\x88\x80\x80\x80",
        "\xff",
    };
    for (const char* c : cases)
        EXPECT_THROW(Json(c), std::invalid_argument) << ::testing::PrintToString(std::string(c));
    // The last of each length is taken, and the neighbours of the surrogates.
    EXPECT_EQ(Json("\x7f\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf"), "\"\x7f\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf\"");
    EXPECT_EQ(Json("\xed\x9f\xbf\xee\x80\x80"), "\"\xed\x9f\xbf\xee\x80\x80\"");
}

TEST(Json, ValuesNestWithTheirCommas)
{
    TJsonWriter w;
    w.BeginObject().Key("menus").BeginArray();
    w.BeginObject().Key("name").String("Game1").Key("items").BeginArray().EndArray().EndObject();
    w.BeginObject().EndObject();
    w.Number(-32768).Number(2147483647).Bool(true).Bool(false).String("\"");
    w.EndArray().Key("a\nb").BeginObject().Key("c").Number(0).EndObject().EndObject();
    EXPECT_EQ(w.Take(), R"({"menus":[{"name":"Game1","items":[]},{},-32768,2147483647,true,false,"\""],"a\nb":{"c":0}})");
}

// A call out of place would write what JSON.parse refuses: the writer refuses it.
TEST(Json, AWriterUsedOutOfPlaceRefuses)
{
    const std::function<void(TJsonWriter&)> cases[] = {
        [](TJsonWriter& w) { w.BeginObject().Number(1); },          // a value with no key
        [](TJsonWriter& w) { w.BeginObject().Key("a").Key("b"); },  // two keys
        [](TJsonWriter& w) { w.BeginArray().Key("a"); },            // a key in an array
        [](TJsonWriter& w) { w.Key("a"); },                         // a key with no object
        [](TJsonWriter& w) { w.BeginArray().EndObject(); },         // the wrong bracket
        [](TJsonWriter& w) { w.BeginObject().Key("a").EndObject(); }, // a key with no value
        [](TJsonWriter& w) { w.EndArray(); },                       // nothing open
        [](TJsonWriter& w) { w.Number(1).Number(2); },              // two values at the top
        [](TJsonWriter& w) { w.BeginArray().Take(); },              // taken while open
        [](TJsonWriter& w) { w.Take(); },                           // taken with nothing in it
    };
    int i = 0;
    for (const auto& c : cases) {
        TJsonWriter w;
        EXPECT_THROW(c(w), std::logic_error) << "case " << i++;
    }
}

} // namespace
} // namespace brellwin::web
