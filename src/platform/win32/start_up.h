// What the Windows program settles before the show: its DPI awareness, its arguments, one
// show per Windows session, and telling the user why it ends at once.
#pragma once

#include <string>
#include <vector>

namespace win32 {

// Per-monitor DPI aware, before any window: the program scales itself by whole pixels,
// sharp on every screen, instead of being stretched by the system.
void DeclarePerMonitorDpiAwareness();

// The arguments after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments();

// Creates the session's Glimmerfall mutex and holds it for the rest of the process. False
// when another process holds it. Windows closes a process's handles when it ends, however
// it ends, so a crashed show never blocks the next start.
bool ClaimSession();

// A message box titled Glimmerfall with an OK button; returns once it has been closed.
void ShowNotice(const std::string& text);

}  // namespace win32
