#pragma once
// Reading a widget's "style" from scene data (the scene loader's part; nothing above the
// platform sees JSON through widgets).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/WidgetStyle.h"

namespace zentaro {

// Fills `out` from a style object. False, with `error` saying which entry is wrong,
// for an entry the renderer does not know, a role or value it does not know, or a
// value of the wrong type.
bool readWidgetStyle(const nlohmann::json& style, WidgetStyle& out, std::string& error);

}  // namespace zentaro
