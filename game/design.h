// design.h: the windows as designed: Form1 with its caption, colour, sizes, tick, menu bar, status item and help topic, and the dialog AboutBox; the one table every front end builds its windows from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "options.h"
#include "window.h"

namespace brellwin {

// What an item of the Game or Help menu does; each front end carries it out
// in its own way.
enum class CommandId { New, Exit, Index, About };

struct TCommandItem {
    std::string_view Name;
    std::string_view Caption;         // "&" marks the access key; "-" is a separator line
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

// The status's T: counts seconds of this many ticks (TicksLeft div 19), and
// the Timer option's Tags are whole seconds of them, and one more.
inline constexpr std::int16_t ClockTicksPerSecond = 19;

struct TFormDesign {
    std::string_view Caption;
    TColor Color; // the background the window shows where the game has not drawn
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
    .Caption = "Brellwin 1.1a",
    .Color = clGreen,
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

// The program's name: what the window system shows for it (under its icon,
// in its list of windows), and the caption of the box an error is reported in.
inline constexpr std::string_view ApplicationTitle = "Brellwin";

// ---- the dialog

// A control's place in its parent's client area.
struct TPlace {
    std::int16_t Left;
    std::int16_t Top;
    std::int16_t Width;
    std::int16_t Height;
};

struct TFontDesign {
    std::string_view Family;
    std::int16_t Pixels; // the height of its characters
    bool Bold;
};

struct TLabelDesign {
    std::string_view Name;
    std::string_view Caption;
    TPlace Place;
    std::optional<TFontDesign> Font; // none: the dialog's
    bool Centred;                    // else from the left
    bool WordWrap;                   // else one line, cut at the label's edge
};

struct TPanelDesign {
    std::string_view Name;
    TPlace Place; // a bevelled box: outer bevel lowered, inner raised
};

struct TButtonDesign {
    std::string_view Name;
    std::string_view Caption;
    TPlace Place;
    TFontDesign Font;
    // From the left edge to the glyph (a tick, 16 by 16); the caption is
    // centred in the room right of it.
    std::int16_t Margin;
};

// AboutBox: shown by Help/About with an empty score line, and by the end of a
// game with the score in it. Black text throughout.
struct TDialogDesign {
    std::string_view Name;
    std::string_view Caption;
    std::int16_t ClientWidth;
    std::int16_t ClientHeight;
    TFontDesign Font;
    TPanelDesign Panel;
    // On the panel, placed in it: the product's two lines and the score line,
    // whose caption the game writes.
    TLabelDesign ProductName;
    TLabelDesign Version;
    TLabelDesign Comment;
    // Closes the dialog, by a click or by Enter as the default button.
    TButtonDesign OKButton;
};

inline constexpr TDialogDesign AboutBoxDesign{
    .Name = "AboutBox",
    .Caption = "Brellwin Dialog",
    .ClientWidth = 232,
    .ClientHeight = 111,
    .Font = {"Times New Roman", 15, true},
    .Panel = {"Panel1", {8, 8, 217, 65}},
    .ProductName = {"ProductName", "Brellwin v1.1a by Wemlock", {6, 4, 208, 18}, std::nullopt, false, false},
    .Version = {"Version", "(wemlock@brellwin.example)", {11, 22, 195, 18}, std::nullopt, false, false},
    .Comment = {"Comment", "", {8, 40, 193, 20}, TFontDesign{"Arial", 16, true}, true, true},
    .OKButton = {"OKButton", "OK", {87, 80, 58, 23}, {"Arial", 15, false}, 2},
};

} // namespace brellwin
