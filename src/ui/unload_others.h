// Unloads every loaded form but one, each through its own unload handling.
#pragma once

#include <string>

namespace toolkit {
class App;
}

namespace ui {

// Goes once through the forms loaded when it starts and unloads each whose name is not
// exactly `spare`. A form already unloaded as a side effect of another is left alone.
void UnloadAllBut(toolkit::App& app, const std::string& spare);

}  // namespace ui
