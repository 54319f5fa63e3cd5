// design_json.h: the design table and the batch's layout as the JSON core.js reads.
#pragma once

#include <string>

namespace brellwin::web {

// Form1Design, its option groups among them, the application's title,
// AboutBoxDesign, and the batch's layout (batch: BatchWords and
// NumbersPerDraw), in the shape core.js's header gives.
std::string DesignJson();

} // namespace brellwin::web
