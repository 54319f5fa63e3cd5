// design.h: Form1 as designed: its client size and least size, the tick, the status item, the menu bar and the help topic, the one table every front end builds its window from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "options.h"

namespace brellwin {

// What an item of the Game or Help menu does; each front end carries it out
// in its own way.
enum class CommandId { New, Exit, Index, About };

struct TCommandItem {
    std::string_view Name;
    std::string_view Caption; // "&" marks the access key; "-" is a separator line
    std::optional<CommandId> Command; // none for a separator, which does nothing
};

struct TCommandMenu {
    std::string_view Name;
    std::string_view Caption;
    std::span<const TCommandItem> Items;
};

// Options, whose submenus are the option groups.
struct TOptionsMenu {
    std::string_view Name;
    std::string_view Caption;
    std::span<const TOptionGroup> Groups;
};

// The last item of the menu bar, where the game writes its status.
struct TStatusItem {
    std::string_view Name;
    std::string_view First;  // before the first tick writes it
    std::string_view Widest; // wider than any the game writes, so the rows stay put
};

struct TFormDesign {
    // The designed window is 458 by 396; this is what its frame, caption
    // and menu bar leave for the field.
    std::int16_t ClientWidth;
    std::int16_t ClientHeight;
    // The least client width and height the game plays in; FormResize keeps it.
    std::int16_t MinClientSize;
    int TickInterval; // milliseconds
    // The menu bar, in this order: Game, Options, Help, then the status.
    TCommandMenu Game;
    TOptionsMenu Options;
    TCommandMenu Help;
    TStatusItem Status;
    // Where Help/Index opens the help.
    std::string_view HelpTopic;
};

inline constexpr std::array<TCommandItem, 3> GameItems{{
    {"New1", "&New", CommandId::New},
    {"N1", "-", std::nullopt},
    {"Exit1", "E&xit", CommandId::Exit},
}};

inline constexpr std::array<TCommandItem, 2> HelpItems{{
    {"Index1", "&Index", CommandId::Index},
    {"About1", "&About", CommandId::About},
}};

inline constexpr TFormDesign Form1Design{
    .ClientWidth = 450,
    .ClientHeight = 350,
    .MinClientSize = 200,
    .TickInterval = 50,
    .Game = {"Game1", "&Game", GameItems},
    .Options = {"Options1", "&Options", OptionGroups},
    .Help = {"Help1", "&Help", HelpItems},
    .Status = {"Score1", "0/0 T:120", "-888/-888 T:888"},
    .HelpTopic = "HID_N0001",
};

} // namespace brellwin
