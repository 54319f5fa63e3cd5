// design_json.h: the window's design table as the JSON core.js reads into GameCore.design.
#pragma once

#include <string>

namespace brellwin::web {

// Form1Design, its option groups among them, in the shape core.js's header
// gives.
std::string DesignJson();

} // namespace brellwin::web
