/*
 * Starts a session, a window that fills the screen with one known colour, and then the program,
 * whose pad is found by a change of that colour at one pixel. The commit table must exist and be
 * handed over before the program starts, because its path goes into the program's environment.
 */
#include "wayland_show.h"

#include <chrono>
#include <optional>
#include <stdexcept>

#include "mound_places.h"
#include "wait.h"

namespace display_bench {

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr std::uint32_t kDesktopColour = 0x123456;
// The pad's picture at the bottom centre of the output.
constexpr int kPadLeft = 808;
constexpr int kPadRowOnScreen = kScreenHeight - 11 + kMoundRow;

}  // namespace

WaylandShow::WaylandShow(const std::string& program)
    : session_(kScreenWidth, kScreenHeight, VIRTUAL_POINTER_PATH) {
  desktop_ = session_.Start(PRESS_RECORDER_PATH, {"123456"});
  // Without this wait, a screen not yet painted in the desktop colour would pass for the pad in
  // padShown.
  if (!display_probe::WaitUntil(
          [&] { return desktop_->Output().find("mapped") != std::string::npos; }, 10s))
    throw std::runtime_error("the desktop window did not show on sway");
  session_.ParkPointer();
  commits_ = std::make_unique<CommitTable>(session_.Directory() + "/commits");
  session_.HandOver(commits_->Path());
  program_ = session_.Start(program, {},
                            {"LD_PRELOAD=" + session_.Install(COMMIT_COUNTER_PATH),
                             "GLIMMERFALL_COMMITS=" + commits_->Path()});
  // Samples column 808 + 150 = 958; any colour other than the desktop's counts as the pad.
  const auto padShown = [&] {
    return session_.Screenshot().At(kPadLeft + 150, kPadRowOnScreen) != kDesktopColour;
  };
  if (!display_probe::WaitUntil(padShown, 20s, 50ms))
    throw std::runtime_error("no launch pad appeared on sway:\n" + program_->Output());
}

WaylandShow::~WaylandShow() {
  // The program goes before the window beneath it, and both before session_, which is destroyed
  // after this body.
  program_.reset();
  desktop_.reset();
}

std::string WaylandShow::Ended() {
  const std::optional<int> status = program_->Wait(0ms);
  if (!status) return "";
  return "status " + std::to_string(*status) + ": " + program_->Output();
}

void WaylandShow::Press(int i, int n) {
  session_.Press(kPadLeft + MoundColumn(i, n), kPadRowOnScreen);
}

}  // namespace display_bench
