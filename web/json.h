// json.h: JSON text written value by value, its strings escaped in full, for handing the game's tables to the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brellwin::web {

// Appends s to out as a JSON string, quotes included. s is UTF-8; bytes that
// are not are refused with std::invalid_argument, since no JSON text can
// carry them.
void AppendJsonString(std::string& out, std::string_view s);

// One JSON value, built in order: each container opened and closed in pairs,
// each value of an object after its Key. The writer puts the commas; a call
// out of place (a value with no key in an object, a key in an array, a
// container closed that is not open, Take with one still open) throws
// std::logic_error rather than write what JSON.parse would refuse. After an
// error the text is of no use.
class TJsonWriter {
public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    TJsonWriter& Key(std::string_view key);
    TJsonWriter& String(std::string_view s);
    TJsonWriter& Number(std::int32_t n);
    TJsonWriter& Bool(bool b);
    // The whole text, once the one value is complete.
    std::string Take();

private:
    enum class Place { Top, Object, Array };
    struct TOpen {
        Place place;
        bool empty = true;
        bool keyed = false; // an object's key is written, its value not yet
    };

    void BeforeValue();
    void Close(Place place, char bracket);

    std::string text_;
    std::vector<TOpen> open_{TOpen{Place::Top}};
};

} // namespace brellwin::web
