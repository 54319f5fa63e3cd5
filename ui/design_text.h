// design_text.h: the design's texts, UTF-8 in the game's table, as Qt's strings.
#pragma once

#include <QString>

#include <string_view>

namespace brellwin::ui {

inline QString Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace brellwin::ui
