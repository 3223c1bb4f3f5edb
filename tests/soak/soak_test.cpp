// Two thousand fireworks through the program's own libraries on the headless desktop: once
// the sky is empty again nothing is left, and memory stays flat while they fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/gdi.h"
#include "platform/headless/headless_desktop.h"
#include "program/program.h"
#include "program/program_state.h"
#include "shared/mound.h"

namespace {

constexpr int kFireworks = 2000;
constexpr std::int64_t kLaunchEveryMs = 120;  // about sixty in flight at once
constexpr std::int64_t kSampleEveryMs = 1000;
constexpr std::int64_t kFadedMs = 20000;  // a firework's whole life is well within this

// The resident set now, in kB, from /proc.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

int BurstWindows(const headless::HeadlessDesktop& desktop) {
  const auto windows = desktop.Windows();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                        [](const auto& w) { return w.name == "frmRGNCommon"; }));
}

TEST(Soak, TwoThousandFireworksLeaveNothingAndMemoryStaysFlat) {
  headless::HeadlessDesktop desktop;
  program::Program program(desktop);
  program.Start();
  auto& state = program.State();

  // Presses along the mound's widest row, spread so the launch points vary.
  const auto pad = desktop.Window(state.launchPad.hwnd());
  ASSERT_TRUE(pad.has_value());
  const mound::Box widest = mound::kBoxes[std::size(mound::kBoxes) - 1];
  const auto press = [&](std::int64_t timeMs, int i) {
    const int x = pad->bounds.x + widest.left + (i * 37) % (widest.right - widest.left);
    desktop.SchedulePress(timeMs, x, pad->bounds.y + widest.top, platform::kLeftButton);
  };

  // One firework first: the rocket layer makes its surfaces and keeps its last shape.
  press(100, 0);
  desktop.RunUntil(kFadedMs);
  ASSERT_TRUE(state.launchPad.Fireworks().empty());
  const gdi::LiveObjects atStart = gdi::CountLiveObjects();

  const std::int64_t startMs = desktop.NowMs();
  for (int i = 0; i < kFireworks; ++i) press(startMs + (i + 1) * kLaunchEveryMs, i);
  const std::int64_t launchingMs = (kFireworks + 1) * kLaunchEveryMs;
  long firstQuarterPeak = 0, lastQuarterPeak = 0;
  int mostInFlight = 0;
  for (std::int64_t ran = kSampleEveryMs; ran <= launchingMs; ran += kSampleEveryMs) {
    const std::int64_t now = startMs + ran;
    desktop.RunUntil(now);
    mostInFlight = std::max(mostInFlight, static_cast<int>(state.launchPad.Fireworks().size()));
    const long resident = ResidentKb();
    if (ran <= launchingMs / 4) firstQuarterPeak = std::max(firstQuarterPeak, resident);
    if (ran > launchingMs * 3 / 4) lastQuarterPeak = std::max(lastQuarterPeak, resident);
  }
  desktop.RunUntil(startMs + launchingMs + kFadedMs);

  EXPECT_GE(mostInFlight, 30);
  EXPECT_TRUE(state.launchPad.Fireworks().empty());
  EXPECT_EQ(BurstWindows(desktop), 0);
  const gdi::LiveObjects atEnd = gdi::CountLiveObjects();
  EXPECT_EQ(atEnd.regions, atStart.regions);
  EXPECT_EQ(atEnd.brushes, atStart.brushes);
  EXPECT_EQ(atEnd.surfaces, atStart.surfaces);
  ASSERT_GT(firstQuarterPeak, 0);
  EXPECT_LT(lastQuarterPeak - firstQuarterPeak, 2048)
      << "peak resident set, first quarter " << firstQuarterPeak << " kB, last quarter "
      << lastQuarterPeak << " kB";
  std::printf("fireworks %d, most in flight %d, peak resident set %ld kB then %ld kB\n",
              kFireworks, mostInFlight, firstQuarterPeak, lastQuarterPeak);
}

}  // namespace
