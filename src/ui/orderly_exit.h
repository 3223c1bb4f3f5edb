// The program's one orderly way to end: every form unloaded through its own handling,
// then the end of the process.
#pragma once

namespace ui {

class MenuHolder;

// Unloads frmMenu (loading it first if no right press has yet), whose unload handling
// unloads every other form and ends the process. Never returns.
[[noreturn]] void OrderlyExit(MenuHolder& menuHolder);

}  // namespace ui
