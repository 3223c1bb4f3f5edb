// A fixture that runs glimmerfall.exe under Wine on the test run's Wine session (made once
// by the wine_session fixture of ctest) and reads the display through the probe.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu_text.h"
#include "process.h"
#include "x_client.h"

namespace wine_test {

using namespace std::chrono_literals;
using display_test::TextLine;

// Where the launch pad must be on the session's 1920 x 1080 screen: D = 28800 - 4545 twips,
// left = 12127 twips = 808 pixels. Wine reports SM_CYFULLSCREEN + SM_CYCAPTION = 1110 on a
// 1080-pixel screen, so the work area's 1080 pixels place it: top = 16200 - 165 twips.
constexpr int kPadLeft = 808;
constexpr int kPadTop = 1069;
constexpr int kPadWidth = 303;
constexpr int kPadHeight = 11;
// A pixel of the mound's widest row, well inside its shape.
constexpr int kMoundX = kPadLeft + 150;
constexpr int kMoundY = kPadTop + 9;

inline const std::string kVersionBoxCaption = "バージョン情報";

// The session's X display, as ":N".
std::string SessionDisplay();
// glimmerfall.exe with those arguments, started on the session.
std::unique_ptr<display_probe::Process> StartOnTheSession(
    const std::vector<std::string>& arguments = {});
// Runs a Windows program (or a command of Wine's own) in the session and waits for it to
// end with status 0.
void RunInSession(const std::vector<std::string>& command);
// Among these windows, the unnamed mapped one of a menu's size: the popup menu.
std::optional<display_probe::WindowInfo> FindMenu(
    const std::vector<display_probe::WindowInfo>& windows);
// The menu's two lines of item text, read with the pointer off the menu.
std::vector<TextLine> MenuLines(display_probe::XClient& x, const display_probe::WindowInfo& menu);
// Chooses the item shown on that line of the menu.
void ChooseLine(display_probe::XClient& x, const display_probe::WindowInfo& menu,
                const TextLine& line);

class WineProgramTest : public ::testing::Test {
 protected:
  WineProgramTest();
  ~WineProgramTest() override;

  // Starts glimmerfall.exe and waits for the launch pad to be mapped.
  void StartProgram();
  display_probe::Process& Program() { return *program_; }
  display_probe::XClient& X() { return *x_; }

  std::optional<display_probe::WindowInfo> Mapped(const std::string& name) {
    return x_->MappedNamed(name);
  }
  bool IsMapped(unsigned long window);
  // Waits until the window of that name is mapped, or not, as asked.
  bool WaitMapped(const std::string& name, bool mapped, std::chrono::milliseconds timeout = 10s);

  // A right press on the mound; waits for the popup menu and returns it.
  std::optional<display_probe::WindowInfo> OpenMenu();
  // The menu's two lines of item text, read with the pointer off the menu.
  std::vector<TextLine> MenuLines(const display_probe::WindowInfo& menu);
  // Chooses the item shown on that line of the menu.
  void Choose(const display_probe::WindowInfo& menu, const TextLine& line);

 private:
  std::unique_ptr<display_probe::XClient> x_;
  std::unique_ptr<display_probe::Process> program_;
};

}  // namespace wine_test
