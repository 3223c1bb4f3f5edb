// The real glimmerfall on a private headless sway, seen the way a person sees it: grim
// screenshots of the whole output, presses through a virtual pointer. A native Wayland
// window of the test's own fills the output under everything: its colour shows where the
// program is see-through and the presses it records where it is click-through.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "image_difference.h"
#include "process.h"
#include "shared/mound.h"
#include "sway_session.h"
#include "wait.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
using display_probe::Difference;
using display_probe::Image;
using display_probe::Process;
using display_probe::Rect;
using display_probe::SwaySession;
using display_probe::WaitUntil;

constexpr std::uint32_t kWitnessColour = 0x123456;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Bottom centre of the 1080-pixel work area, as on X11.
constexpr int kPadLeft = 808;
constexpr int kPadTop = kScreenHeight - mound::kPadHeight;
const Rect kPad{kPadLeft, kPadTop, kPadLeft + mound::kPadWidth, kScreenHeight};

constexpr const char* kVersionBoxCaption = "バージョン情報";

struct Press {
  int x, y, button;
  auto operator<=>(const Press&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Press& press) {
  return out << "(" << press.x << ", " << press.y << ", button " << press.button << ")";
}

bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The screen a person sees while the program waits: the mound's picture inside its shape,
// with its top-left at the logical pixel (left, top) and each pixel a scale x scale block,
// the witness everywhere else.
Image IdleScreen(int left = kPadLeft, int top = kPadTop, int scale = 1) {
  static const std::vector<std::uint32_t> picture = mound::Picture();
  Image screen{kScreenWidth, kScreenHeight,
               std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, kWitnessColour)};
  for (int y = 0; y < mound::kPadHeight * scale; ++y) {
    for (int x = 0; x < mound::kPadWidth * scale; ++x) {
      if (mound::Contains(x / scale, y / scale)) {
        screen.pixels[(top * scale + y) * kScreenWidth + left * scale + x] =
            picture[y / scale * mound::kPadWidth + x / scale];
      }
    }
  }
  return screen;
}

// The pixels of the screen outside the pad that are not the witness.
struct Drawn {
  std::vector<std::pair<int, int>> pixels;
  Rect box{kScreenWidth, kScreenHeight, 0, 0};
};

Drawn DrawnOutsideThePad(const Image& shot) {
  Drawn drawn;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.At(x, y) == kWitnessColour || Contains(kPad, x, y)) continue;
      drawn.pixels.emplace_back(x, y);
      drawn.box = {std::min(drawn.box.left, x), std::min(drawn.box.top, y),
                   std::max(drawn.box.right, x + 1), std::max(drawn.box.bottom, y + 1)};
    }
  }
  return drawn;
}

int Luminance(std::uint32_t pixel) {
  return ((pixel >> 16 & 0xFF) * 3 + (pixel >> 8 & 0xFF) * 6 + (pixel & 0xFF)) / 10;
}

// The point inside the drawn pixels' box farthest from all of them, and how far that is:
// between the sparks.
std::pair<Press, double> FarthestFrom(const Drawn& drawn) {
  Press best{drawn.box.left, drawn.box.top, 1};
  long bestDistance = -1;
  for (int y = drawn.box.top; y < drawn.box.bottom; ++y) {
    for (int x = drawn.box.left; x < drawn.box.right; ++x) {
      long nearest = std::numeric_limits<long>::max();
      for (const auto& [px, py] : drawn.pixels) {
        nearest = std::min(nearest, long(px - x) * (px - x) + long(py - y) * (py - y));
      }
      if (nearest > bestDistance) {
        bestDistance = nearest;
        best = {x, y, 1};
      }
    }
  }
  return {best, std::sqrt(static_cast<double>(bestDistance))};
}

class GlimmerfallOnSway : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<SwaySession>(kScreenWidth, kScreenHeight, VIRTUAL_POINTER_PATH);
    witness_ = session_->Start(PRESS_RECORDER_PATH, {"123456"});
    ASSERT_TRUE(
        WaitUntil([&] { return witness_->Output().find("mapped") != std::string::npos; }, 10s))
        << witness_->Output();
    session_->ParkPointer();
    ASSERT_TRUE(
        WaitUntil([&] { return DrawnOutsideThePad(session_->Screenshot()).pixels.empty(); }, 10s))
        << "the witness does not fill the screen";
  }

  void TearDown() override {
    program_.reset();
    witness_.reset();
    session_.reset();
  }

  // Starts the program and waits until the screen is the idle one.
  void StartProgram() {
    program_ = session_->Start(GLIMMERFALL_PATH);
    ASSERT_TRUE(WaitUntil([&] { return session_->Screenshot().pixels == idle_.pixels; }, 60s))
        << Difference(idle_, session_->Screenshot()) << "\n"
        << program_->Output();
  }

  void PressMound(const std::string& button = "left", int column = 150) {
    session_->Press(kPadLeft + column, kPadTop + 9, button);
  }

  // Every press the witness received so far.
  std::vector<Press> WitnessPresses() {
    std::vector<Press> presses;
    std::istringstream lines(witness_->Output());
    std::string word;
    Press press{};
    while (lines >> word) {
      if (word == "press" && lines >> press.x >> press.y >> press.button) presses.push_back(press);
    }
    return presses;
  }

  // A right press on the mound opens the menu at the pointer; its two commands' lines of
  // text, top first, found as the rows of dark pixels the menu shows.
  void OpenMenu(std::vector<Rect>* lines) {
    PressMound("right");
    Image shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
          shot = session_->Screenshot();
          *lines = TextLines(shot);
          return lines->size() == 2;
        },
        10s))
        << "no menu of two commands: " << Difference(idle_, shot);
  }

  // The lines of dark text on the light box that is new on the screen, top first.
  std::vector<Rect> TextLines(const Image& shot) {
    Rect box{shot.width, shot.height, 0, 0};
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (shot.At(x, y) == idle_.At(x, y) || Luminance(shot.At(x, y)) < 200) continue;
        // While the menu holds the pointer, the parked pointer shows in the corner.
        if (x < 32 && y < 32) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
    // Inside its rounded border.
    box = {box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
    std::vector<Rect> lines;
    int lastRow = -10;
    for (int y = box.top; y < box.bottom; ++y) {
      int left = box.right, right = 0;
      for (int x = box.left; x < box.right; ++x) {
        if (Luminance(shot.At(x, y)) >= 128) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
      if (right == 0) continue;
      if (y > lastRow + 1 || lines.empty()) {
        lines.push_back({left, y, right, y + 1});
      } else {
        Rect& line = lines.back();
        line = {std::min(line.left, left), line.top, std::max(line.right, right), y + 1};
      }
      lastRow = y;
    }
    return lines;
  }

  // Where sway shows the version box's client area, from its tree: the window's place
  // within its container, which is placed on the output.
  std::optional<std::pair<int, int>> VersionBoxClientOrigin() {
    const std::string tree = session_->Message({"-t", "get_tree"});
    const std::size_t name = tree.find(std::string("\"name\": \"") + kVersionBoxCaption);
    if (name == std::string::npos) return std::nullopt;
    auto pointNamed = [&](const std::string& key) {
      const std::size_t at = tree.rfind("\"" + key + "\": {", name);
      const std::size_t x = tree.find("\"x\": ", at);
      const std::size_t y = tree.find("\"y\": ", at);
      return std::pair{std::stoi(tree.substr(x + 5)), std::stoi(tree.substr(y + 5))};
    };
    const auto [containerX, containerY] = pointNamed("rect");
    const auto [windowX, windowY] = pointNamed("window_rect");
    return std::pair{containerX + windowX, containerY + windowY};
  }

  bool VersionBoxShown() {
    return session_->Message({"-t", "get_tree"}).find(kVersionBoxCaption) != std::string::npos;
  }

  const Image idle_ = IdleScreen();
  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<Process> witness_;
  std::unique_ptr<Process> program_;
};

TEST_F(GlimmerfallOnSway, TheLaunchPadIsTheMoundAtTheBottomCentreWithNothingAroundIt) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  std::map<std::uint32_t, int> counts;
  const Image shot = session_->Screenshot();
  for (int y = kPad.top; y < kPad.bottom; ++y) {
    for (int x = kPad.left; x < kPad.right; ++x) {
      if (shot.At(x, y) != kWitnessColour) ++counts[shot.At(x, y)];
    }
  }
  EXPECT_EQ(counts, mound::kColourCounts);
}

TEST_F(GlimmerfallOnSway, PressesBesideTheMoundReachTheWindowBelowAndOnItLaunch) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // Inside the mound's bounding box but outside the mound: beside the ladder's top, and
  // left of a low terrace.
  session_->Press(kPadLeft + 200, kPadTop + 3);
  session_->Press(kPadLeft + 3, kPadTop + 8, "right");
  ASSERT_TRUE(WaitUntil([&] { return WitnessPresses().size() == 2; }, 10s));
  EXPECT_EQ(WitnessPresses(),
            (std::vector<Press>{{kPadLeft + 200, kPadTop + 3, 1}, {kPadLeft + 3, kPadTop + 8, 3}}));
  PressMound();
  EXPECT_TRUE(
      WaitUntil([&] { return !DrawnOutsideThePad(session_->Screenshot()).pixels.empty(); }, 10s))
      << "a press on the mound launches no rocket";
  EXPECT_EQ(WitnessPresses().size(), 2u) << "a press on the mound went through it";
}

TEST_F(GlimmerfallOnSway, ABurstShowsOnlyItsSparksTakesNoPressBetweenThemAndLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound();
  // Each spark shows at most four one-pixel trail squares, the rocket as few: one firework
  // shows at most 120 pixels. Its window drawn opaque over its box would show far more.
  constexpr int kMostPixels = 30 * 4;
  int largest = 0;
  std::optional<Press> between;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Drawn drawn = DrawnOutsideThePad(session_->Screenshot());
        largest = std::max(largest, static_cast<int>(drawn.pixels.size()));
        // Pressed once the sparks have spread: a gap of 8 pixels stays a gap however late
        // the press arrives on a busy machine.
        if (!between && drawn.pixels.size() >= 30) {
          const auto [point, distance] = FarthestFrom(drawn);
          if (distance >= 8) {
            between = point;
            session_->Press(between->x, between->y);
          }
        }
        return between.has_value();
      },
      30s, 20ms))
      << "no burst showed";
  ASSERT_TRUE(WaitUntil([&] { return !WitnessPresses().empty(); }, 10s))
      << "a press between the sparks at " << *between << " did not reach the window below";
  EXPECT_EQ(WitnessPresses(), std::vector<Press>{*between});

  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = session_->Screenshot();
        largest = std::max(largest, static_cast<int>(DrawnOutsideThePad(shot).pixels.size()));
        return shot.pixels == idle_.pixels;
      },
      60s, 20ms))
      << "after the show: " << Difference(idle_, session_->Screenshot());
  EXPECT_LE(largest, kMostPixels);
}

TEST_F(GlimmerfallOnSway, TheMenuOpensTheVersionBoxAndItsExitEndsTheProgramLeavingNothing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  std::vector<Rect> lines;
  ASSERT_NO_FATAL_FAILURE(OpenMenu(&lines));
  session_->Press((lines[0].left + lines[0].right) / 2, (lines[0].top + lines[0].bottom) / 2);
  ASSERT_TRUE(WaitUntil([&] { return VersionBoxShown(); }, 10s))
      << "the menu's first command opens no version box: " << session_->Message({"-t", "get_tree"});
  // Its OK button: 3075, 120 twips into the client area, 795 x 345 twips. Pressed once the
  // client area shows its light face where sway says it is.
  std::optional<std::pair<int, int>> client;
  ASSERT_TRUE(WaitUntil(
      [&] {
        client = VersionBoxClientOrigin();
        return client &&
               Luminance(session_->Screenshot().At(client->first + 100, client->second + 3)) > 200;
      },
      10s))
      << "the version box's client area is not drawn";
  session_->Press(client->first + 205 + 26, client->second + 8 + 11);
  ASSERT_TRUE(WaitUntil([&] { return !VersionBoxShown(); }, 10s)) << "OK leaves the version box";
  ASSERT_TRUE(WaitUntil([&] { return session_->Screenshot().pixels == idle_.pixels; }, 10s))
      << Difference(idle_, session_->Screenshot());

  ASSERT_NO_FATAL_FAILURE(OpenMenu(&lines));
  session_->Press((lines[1].left + lines[1].right) / 2, (lines[1].top + lines[1].bottom) / 2);
  EXPECT_EQ(program_->Wait(10s), 0) << program_->Output();
  EXPECT_EQ(program_->Output(), "");
  EXPECT_TRUE(WaitUntil(
      [&] {
        return DrawnOutsideThePad(session_->Screenshot()).pixels.empty() &&
               session_->Screenshot().At(kPadLeft + 150, kPadTop + 9) == kWitnessColour;
      },
      5s))
      << "the program left something on screen";
}

TEST_F(GlimmerfallOnSway, AnIdleProgramIsNeverWoken) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  auto quietFor = [&](std::chrono::milliseconds span) { return program_->SleepsThrough(span); };
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken while waiting for the first press";

  PressMound();
  ASSERT_TRUE(WaitUntil([&] { return session_->Screenshot().pixels != idle_.pixels; }, 10s));
  ASSERT_TRUE(WaitUntil([&] { return session_->Screenshot().pixels == idle_.pixels; }, 60s));
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken after the last firework";
}

TEST_F(GlimmerfallOnSway, OneShowPerSessionAndACrashedShowBlocksNoNextStart) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::unique_ptr<Process> second = session_->Start(GLIMMERFALL_PATH);
  EXPECT_EQ(second->Wait(10s), 0);
  EXPECT_EQ(second->Output(), "Glimmerfall is already running.\n");
  EXPECT_EQ(session_->Screenshot().pixels, idle_.pixels) << "the first show stays as it was";

  program_->Kill();
  ASSERT_TRUE(WaitUntil(
      [&] {
        return DrawnOutsideThePad(session_->Screenshot()).pixels.empty() &&
               session_->Screenshot().pixels != idle_.pixels;
      },
      5s));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
}

// A hundred fireworks at once on a compositor that reads slowly, as a loaded one does: it
// is stopped most of the time. The program must wait for it rather than give up on the
// connection.
TEST_F(GlimmerfallOnSway, AHundredFireworksInFlightOutlastASlowCompositor) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (int i = 0; i < 100; ++i) PressMound("left", 20 + i * 260 / 100);
  for (int slice = 0; slice < 100; ++slice) {
    kill(session_->CompositorPid(), SIGSTOP);
    std::this_thread::sleep_for(40ms);
    kill(session_->CompositorPid(), SIGCONT);
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(program_->Wait(0ms), std::nullopt) << program_->Output();
  EXPECT_EQ(program_->Output(), "");
}

// An output at scale 2 is a 960 x 540 screen to the program: D = 14400 - 4545 twips, left =
// 4927 twips = 328 pixels, top = 540 - 11 = 529. GDK gives the surfaces a doubled buffer, which
// shows each pixel as a 2 x 2 block.
TEST(GlimmerfallOnAScaledOutput, DrawsEachPixelAsATwoByTwoBlockAndTakesPressesInLogicalPixels) {
  SwaySession session(kScreenWidth, kScreenHeight, VIRTUAL_POINTER_PATH, 2);
  const std::unique_ptr<Process> witness = session.Start(PRESS_RECORDER_PATH, {"123456"});
  ASSERT_TRUE(
      WaitUntil([&] { return witness->Output().find("mapped") != std::string::npos; }, 10s));
  session.ParkPointer();
  const std::unique_ptr<Process> program = session.Start(GLIMMERFALL_PATH);
  const Image idle = IdleScreen(328, 529, 2);
  ASSERT_TRUE(WaitUntil([&] { return session.Screenshot().pixels == idle.pixels; }, 20s))
      << Difference(idle, session.Screenshot()) << "\n"
      << program->Output();

  // Presses are in logical pixels too: beside the mound's ladder it goes through, on the
  // mound it launches.
  session.Press(328 + 200, 529 + 3);
  EXPECT_TRUE(
      WaitUntil([&] { return witness->Output().find("press 528 532 1") != std::string::npos; }, 10s))
      << witness->Output();
  session.Press(328 + 150, 529 + 9);
  EXPECT_TRUE(WaitUntil([&] { return session.Screenshot().pixels != idle.pixels; }, 10s))
      << "a press on the mound launches no rocket";
}

// A 40-pixel panel at the bottom leaves a 1040-pixel work area: the pad sits on the panel,
// as it sits on a taskbar.
TEST_F(GlimmerfallOnSway, TheLaunchPadSitsOnABottomPanel) {
  constexpr int kPanelHeight = 40;
  constexpr std::uint32_t kPanelColour = 0x202020;
  const std::unique_ptr<Process> panel = session_->Start(BOTTOM_PANEL_PATH, {"40", "202020"});
  ASSERT_TRUE(WaitUntil([&] { return panel->Output().find("mapped") != std::string::npos; }, 10s))
      << panel->Output();
  Image expected = IdleScreen(kPadLeft, kScreenHeight - kPanelHeight - mound::kPadHeight);
  std::fill(expected.pixels.end() - kPanelHeight * kScreenWidth, expected.pixels.end(),
            kPanelColour);
  program_ = session_->Start(GLIMMERFALL_PATH);
  EXPECT_TRUE(WaitUntil([&] { return session_->Screenshot().pixels == expected.pixels; }, 20s))
      << Difference(expected, session_->Screenshot()) << "\n"
      << program_->Output();
}

}  // namespace
