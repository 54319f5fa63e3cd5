// options.h: the Options menu's three groups, item for item: the one list the menu, the replay script and the tests read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace brellwin {

enum class OptionGroupId { Speed, Sheep, Time };

struct TOptionItem {
    std::string_view Name;    // the menu item's name
    std::string_view Caption; // "&" marks the access key
    std::int16_t Tag;         // the value the game is given
    bool CheckedAtStart;
};

struct TOptionGroup {
    OptionGroupId Id;
    std::string_view Name; // the submenu under Options
    std::string_view Caption;
    std::array<TOptionItem, 4> Items;
};

// The time Tags are ticks, 19 x (seconds + 1). The game starts with speed 5,
// not the checked Mid, until a speed is chosen.
inline constexpr std::array<TOptionGroup, 3> OptionGroups{{
    {OptionGroupId::Speed,
     "Speed1",
     "S&peed",
     {{{"Slow1", "&Slow", 4, false},
       {"Mid1", "&Mid", 7, true},
       {"Fast1", "&Fast", 10, false},
       {"Veryfast1", "&Veryfast", 15, false}}}},
    {OptionGroupId::Sheep,
     "Sheep1",
     "&Sheep",
     {{{"N20sheep1", "&20 sheep", 20, false},
       {"N30sheep1", "&30 sheep", 30, true},
       {"N50sheep1", "&50 sheep", 50, false},
       {"N100sheep1", "1&00 sheep", 100, false}}}},
    {OptionGroupId::Time,
     "Timer2",
     "Timer",
     {{{"N60sec1", "&60 sec", 1159, false},
       {"N120sec1", "1&20 sec", 2299, true},
       {"N180sec1", "1&80 sec", 3439, false},
       {"N300sec1", "&300 sec", 5719, false}}}},
}};

constexpr const TOptionGroup& GroupOf(OptionGroupId id)
{
    return OptionGroups[static_cast<std::size_t>(id)];
}

// The Tags of one group, in menu order.
constexpr std::array<std::int16_t, 4> TagsOf(OptionGroupId id)
{
    std::array<std::int16_t, 4> tags{};
    for (std::size_t i = 0; i < tags.size(); ++i)
        tags[i] = GroupOf(id).Items[i].Tag;
    return tags;
}

constexpr bool IsTagOf(OptionGroupId id, std::int32_t tag)
{
    for (const TOptionItem& item : GroupOf(id).Items) {
        if (item.Tag == tag)
            return true;
    }
    return false;
}

} // namespace brellwin
