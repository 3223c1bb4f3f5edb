#include "wine_program_test.h"

#include <fstream>

#include "wait.h"

namespace wine_test {
namespace {

std::string SessionDisplay() {
  std::ifstream file(WINE_SESSION_DIR "/display");
  std::string number;
  file >> number;
  return ":" + number;
}

// The unnamed mapped window of the program that is none of its forms: the popup menu.
std::optional<display_probe::WindowInfo> FindMenu(display_probe::XClient& x) {
  for (const display_probe::WindowInfo& window : x.TopLevels()) {
    if (window.mapped && window.name.empty() && window.width > 20 && window.height > 20 &&
        window.width < 400 && window.height < 200) {
      return window;
    }
  }
  return std::nullopt;
}

}  // namespace

WineProgramTest::WineProgramTest()
    : x_(std::make_unique<display_probe::XClient>(SessionDisplay())) {}

WineProgramTest::~WineProgramTest() {
  program_.reset();  // killed if still running; the X server drops its windows
  display_probe::WaitUntil([&] { return !Mapped("Form1"); }, 5s);
}

void WineProgramTest::StartProgram() {
  program_ = std::make_unique<display_probe::Process>(
      std::vector<std::string>{WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                               "/usr/lib/wine/wine64", GLIMMERFALL_EXE},
      std::vector<std::string>{});
  ASSERT_TRUE(WaitMapped("Form1", true, 30s)) << program_->Output();
}

bool WineProgramTest::IsMapped(unsigned long window) {
  for (const display_probe::WindowInfo& info : x_->TopLevels()) {
    if (info.id == window) return info.mapped;
  }
  return false;
}

bool WineProgramTest::WaitMapped(const std::string& name, bool mapped,
                                 std::chrono::milliseconds timeout) {
  return display_probe::WaitUntil([&] { return Mapped(name).has_value() == mapped; }, timeout);
}

std::optional<display_probe::WindowInfo> WineProgramTest::OpenMenu() {
  x_->Click(kMoundX, kMoundY, 3);
  std::optional<display_probe::WindowInfo> menu;
  display_probe::WaitUntil([&] { return (menu = FindMenu(*x_)).has_value(); }, 10s);
  return menu;
}

std::vector<TextLine> WineProgramTest::MenuLines(const display_probe::WindowInfo& menu) {
  // Over the mound, left of the menu: no item is highlighted.
  x_->MovePointer(kPadLeft + 40, kMoundY);
  std::vector<TextLine> lines;
  display_probe::WaitUntil(
      [&] {
        lines = DarkTextLines(x_->Grab(menu.x, menu.y, menu.width, menu.height), 3);
        return lines.size() == 2;
      },
      2s, 50ms);
  return lines;
}

void WineProgramTest::Choose(const display_probe::WindowInfo& menu, const TextLine& line) {
  x_->Click(menu.x + menu.width / 2, menu.y + line.CentreY(), 1);
}

}  // namespace wine_test
