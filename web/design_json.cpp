// design_json.cpp: the design table, and the batch's layout beside it, written out as JSON, key for key, for the page to build its windows from (at build time, by brellwin-design-text).
#include "design_json.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "adapter.h"
#include "batch_layout.h"
#include "design.h"
#include "sound_design.h"

namespace brellwin::web {
namespace {

// In the table's order, so that the text reads as design.h does.
using TJson = nlohmann::ordered_json;

// A command by its name in CommandId; a separator has none.
TJson Json(std::optional<CommandId> command)
{
    // An item without a command still gets its "command" member, as a JSON null, so each item of
    // the list has the same three members.
    if (!command)
        return nullptr;
    switch (*command) {
    case CommandId::New: return "New";
    case CommandId::Exit: return "Exit";
    case CommandId::Index: return "Index";
    case CommandId::About: return "About";
    }
    // Reached only by a value that matches none of the cases. A command added to CommandId without
    // a case here would be written as null, and so read like a separator.
    return nullptr;
}

// The overloads of Json are picked by argument type and are plain functions, so each has to stand
// above the ones that call it.
TJson Json(const TCommandMenu& menu)
{
    // Starting from an explicit array makes a menu without items come out as []; a default TJson
    // would stay null.
    TJson items = TJson::array();
    for (const TCommandItem& item : menu.Items)
        items.push_back({{"name", item.Name}, {"caption", item.Caption}, {"command", Json(item.Command)}});
    return {{"name", menu.Name}, {"caption", menu.Caption}, {"items", items}};
}

TJson Json(const TOptionsMenu& menu)
{
    // A group's position in this array is the groupIndex that brellwin_option takes, so the groups
    // must be written in table order with none skipped.
    TJson groups = TJson::array();
    for (const TOptionGroup& group : menu.Groups) {
        TJson items = TJson::array();
        for (const TOptionItem& item : group.Items) {
            // The page hands the tag back to brellwin_option as the choice made, where it is cut
            // to 16 bits.
            items.push_back(
                {{"name", item.Name}, {"caption", item.Caption}, {"tag", item.Tag}, {"checkedAtStart", item.CheckedAtStart}});
        }
        groups.push_back({{"name", group.Name}, {"caption", group.Caption}, {"items", items}});
    }
    return {{"name", menu.Name}, {"caption", menu.Caption}, {"groups", groups}};
}

TJson Json(const TPlace& p)
{
    // Width and height here, unlike a batch's draws, which carry exclusive right and bottom edges.
    return {{"left", p.Left}, {"top", p.Top}, {"width", p.Width}, {"height", p.Height}};
}

TJson Json(const TFontDesign& f)
{
    return {{"family", f.Family}, {"pixels", f.Pixels}, {"bold", f.Bold}};
}

TJson Json(const TLabelDesign& l)
{
    // A label without a font of its own gets null. The explicit TJson gives both arms of the
    // conditional one type.
    return {
        {"name", l.Name},         {"caption", l.Caption},
        {"place", Json(l.Place)}, {"font", l.Font ? Json(*l.Font) : TJson(nullptr)},
        {"centred", l.Centred},   {"wordWrap", l.WordWrap},
    };
}

TJson Json(const TDialogDesign& d)
{
    const TButtonDesign& ok = d.OKButton;
    return {
        {"name", d.Name},
        {"caption", d.Caption},
        {"clientWidth", d.ClientWidth},
        {"clientHeight", d.ClientHeight},
        {"font", Json(d.Font)},
        {"panel", {{"name", d.Panel.Name}, {"place", Json(d.Panel.Place)}}},
        {"productName", Json(d.ProductName)},
        {"version", Json(d.Version)},
        {"comment", Json(d.Comment)},
        {"okButton",
         {{"name", ok.Name}, {"caption", ok.Caption}, {"place", Json(ok.Place)}, {"font", Json(ok.Font)}, {"margin", ok.Margin}}},
    };
}

TJson Json(const sound::TSoundKey& key)
{
    return {{"name", key.Name}, {"code", key.Code}};
}

// What the page plays, the keys it binds and the words it answers them with.
TJson SoundJson()
{
    using namespace sound;
    // A braced list becomes an object only if each element is a pair that starts with a string;
    // otherwise the library makes it an array. The volume's "most" is VolumeSteps itself, so the
    // range includes both ends.
    return {
        {"sampleRate", SampleRate},
        {"channels", Channels},
        {"blockFrames", BlockFrames},
        {"volume", {{"least", MinVolume}, {"most", VolumeSteps}, {"atStart", DefaultVolume}}},
        {"keys",
         {{"sound", Json(SoundKey)},
          {"volumeUp", Json(VolumeUpKey)},
          {"volumeDown", Json(VolumeDownKey)},
          {"mono", Json(MonoKey)},
          {"centre", Json(CentreKey)},
          {"left", Json(LeftKey)},
          {"right", Json(RightKey)},
          {"up", Json(UpKey)},
          {"down", Json(DownKey)}}},
        {"words",
         {{"soundOn", SoundOnWords},
          {"soundOff", SoundOffWords},
          {"unavailable", SoundUnavailableWords},
          {"stereo", StereoWords},
          {"mono", MonoWords},
          {"volume", VolumeWords},
          {"fieldKeys", FieldKeysWords}}},
    };
}

} // namespace

// Builds the whole tree first and then writes it as compact text on one line. An exception from
// here reaches main in design_text.cpp, which prints it and returns 1.
std::string DesignJson()
{
    const TFormDesign& d = Form1Design;
    // Under "batch", a name's index is its meaning: "drawCount" is at index 1, so its word lies 4
    // bytes past the batch's address, and "up" at index 2 of shepherdKeys is the bit of value 4.
    const TJson json{
        {"caption", d.Caption},
        {"color", d.Color},
        {"clientWidth", d.ClientWidth},
        {"clientHeight", d.ClientHeight},
        {"minClientSize", d.MinClientSize},
        {"tickInterval", d.TickInterval},
        {"game", Json(d.Game)},
        {"options", Json(d.Options)},
        {"help", Json(d.Help)},
        {"status", {{"name", d.Status.Name}, {"first", d.Status.First}, {"widest", d.Status.Widest}}},
        {"helpTopic", d.HelpTopic},
        {"applicationTitle", ApplicationTitle},
        {"aboutBox", Json(AboutBoxDesign)},
        {"sound", SoundJson()},
        {"batch", {{"words", BatchWords}, {"numbersPerDraw", NumbersPerDraw}, {"shepherdKeys", ShepherdKeyBits}}},
    };
    // Refuses a text that is not UTF-8, which no JSON can carry.
    return json.dump();
}

} // namespace brellwin::web
