/*
 * Starts programs in a shared Wine session through the session script and drives them by reading X
 * windows and sending clicks. The free functions need only an XClient, so they also serve callers
 * without the fixture. The fixture owns one client and one program, and its methods add waiting to
 * those functions. StartProgram must come before OpenMenu, whose window is then passed to
 * MenuLines and Choose.
 */
#include "wine_program_test.h"

#include <fstream>

#include "wait.h"

namespace wine_test {

std::string SessionDisplay() {
  std::ifstream file(WINE_SESSION_DIR "/display");
  // Stops at whitespace, so a file holding "7" and a newline gives ":7".
  std::string number;
  file >> number;
  return ":" + number;
}

std::unique_ptr<display_probe::Process> StartOnTheSession(
    const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                                "/usr/lib/wine/wine64", GLIMMERFALL_EXE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return std::make_unique<display_probe::Process>(argv, std::vector<std::string>{});
}

void RunInSession(const std::vector<std::string>& command) {
  std::vector<std::string> argv{WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                                "/usr/lib/wine/wine64"};
  argv.insert(argv.end(), command.begin(), command.end());
  display_probe::Process process(argv, {});
  // A fatal failure returns from this function only; a caller that must stop wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(process.Wait(30s), 0) << process.Output();
}

std::optional<display_probe::WindowInfo> FindMenu(
    const std::vector<display_probe::WindowInfo>& windows) {
  for (const display_probe::WindowInfo& window : windows) {
    // The bounds are exclusive: widths 21 to 399 and heights 21 to 199 pass, and the first match
    // wins.
    if (window.mapped && window.name.empty() && window.width > 20 && window.height > 20 &&
        window.width < 400 && window.height < 200) {
      return window;
    }
  }
  return std::nullopt;
}

std::vector<TextLine> MenuLines(display_probe::XClient& x, const display_probe::WindowInfo& menu) {
  // Over the mound, left of the menu.
  return display_test::MenuLines(x, menu, kPadLeft + 40, kMoundY);
}

void ChooseLine(display_probe::XClient& x, const display_probe::WindowInfo& menu,
                const TextLine& line) {
  // The line's rows count from the menu's top: rows 10 to 20 in a menu at y 900 give a click at
  // 915.
  x.Click(menu.x + menu.width / 2, menu.y + line.CentreY(), 1);
}

WineProgramTest::WineProgramTest()
    : x_(std::make_unique<display_probe::XClient>(SessionDisplay())) {}

WineProgramTest::~WineProgramTest() {
  program_.reset();  // killed if still running; the X server drops its windows
  // A pad left mapped would satisfy the next test's StartProgram before its own program was up.
  display_probe::WaitUntil([&] { return !Mapped("Form1"); }, 20s);
}

void WineProgramTest::StartProgram() {
  program_ = StartOnTheSession();
  ASSERT_TRUE(WaitMapped("Form1", true, 30s)) << program_->Output();
}

bool WineProgramTest::IsMapped(unsigned long window) {
  for (const display_probe::WindowInfo& info : x_->TopLevels()) {
    if (info.id == window) return info.mapped;
  }
  // A window no longer listed counts as unmapped, so waiting for a menu to close also works once
  // it is destroyed.
  return false;
}

bool WineProgramTest::WaitMapped(const std::string& name, bool mapped,
                                 std::chrono::milliseconds timeout) {
  // Waiting for unmapped succeeds at once if the window never appeared.
  return display_probe::WaitUntil([&] { return Mapped(name).has_value() == mapped; }, timeout);
}

std::optional<display_probe::WindowInfo> WineProgramTest::OpenMenu() {
  x_->Click(kMoundX, kMoundY, 3);
  std::optional<display_probe::WindowInfo> menu;
  // Each poll overwrites menu, so a timeout leaves it empty.
  display_probe::WaitUntil([&] { return (menu = FindMenu(x_->TopLevels())).has_value(); }, 10s);
  return menu;
}

std::vector<TextLine> WineProgramTest::MenuLines(const display_probe::WindowInfo& menu) {
  return wine_test::MenuLines(*x_, menu);
}

void WineProgramTest::Choose(const display_probe::WindowInfo& menu, const TextLine& line) {
  ChooseLine(*x_, menu, line);
}

}  // namespace wine_test
