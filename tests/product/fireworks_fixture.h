// A started program on a 1280 x 800 desktop (19200 x 12000 twips at 15 twips per pixel)
// whose work area is 738 pixels high (WorkAreaHeight 11070 twips), with fireworks made
// against it, a random source a test can script, and the burst window's shape read back
// as pixels.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "fireworks/firework.h"
#include "program_fixture.h"
#include "region_helpers.h"
#include "toolkit/errors.h"
#include "toolkit/random_source.h"

namespace testing_support {

// Hands out the scripted draws in order, then the fallback; re-seeding changes nothing.
class ScriptedRandom : public toolkit::RandomSource {
 public:
  void Script(const std::vector<double>& draws) {
    script_.insert(script_.end(), draws.begin(), draws.end());
  }
  void SetFallback(double draw) { fallback_ = draw; }
  // Every later draw raises a runtime error.
  void FailFromNow() { failing_ = true; }
  double Next() override {
    if (failing_) throw toolkit::RuntimeError(toolkit::kInvalidProcedureCall, "scripted failure");
    ++draws_;
    if (script_.empty()) return fallback_;
    const double draw = script_.front();
    script_.pop_front();
    return draw;
  }
  void Reseed(double /*clockSeconds*/) override { ++reseeds_; }
  int Draws() const { return draws_; }
  int Reseeds() const { return reseeds_; }
  std::size_t Unused() const { return script_.size(); }

 private:
  std::deque<double> script_;
  double fallback_ = 0.5;  // no flash, palette colour 2
  int draws_ = 0;
  int reseeds_ = 0;
  bool failing_ = false;
};

using Pixel = std::pair<int, int>;  // x, y
using Pixels = std::set<Pixel>;

inline headless::DesktopSettings FireworkDesktop() {
  headless::DesktopSettings settings;
  settings.screenWidth = 1280;
  settings.screenHeight = 800;
  settings.workAreaHeight = 738;
  settings.twipsPerPixel = 15;
  return settings;
}

class FireworkTest : public ProgramTest {
 protected:
  FireworkTest() : ProgramTest(FireworkDesktop()) {}
  void SetUp() override { program.Start(); }

  // Every draw from now on, the launch pad's included, comes from the script. Fireworks
  // keep the source they were made with, so call this before making them.
  ScriptedRandom& UseScriptedRandom() {
    auto scripted = std::make_unique<ScriptedRandom>();
    ScriptedRandom& result = *scripted;
    State().random = std::move(scripted);
    return result;
  }

  std::unique_ptr<fireworks::Firework> NewFirework() {
    return std::make_unique<fireworks::Firework>(Pad().FireworkServices());
  }

  std::unique_ptr<fireworks::Firework> Launched(float x, double y) {
    auto firework = NewFirework();
    firework->Launch(x, y);
    return firework;
  }

  // A launched firework past its ascent with only the given sparks alive, staged as given.
  std::unique_ptr<fireworks::Firework> Bursting(
      const std::vector<std::pair<int, fireworks::SparkRecord>>& sparks, double gravity = 0) {
    auto firework = Launched(9000, 6000);
    firework->ascentDone = true;
    firework->gravity = gravity;
    for (auto& spark : firework->sparks) spark.alive = false;
    for (const auto& [slot, spark] : sparks) firework->sparks[slot] = spark;
    return firework;
  }

  // The window's region as pixels, or none when it has no region. Makes one region, so
  // call it only while no region failure is armed.
  static std::optional<Pixels> ShapeOf(gdi::HWND window) {
    const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
    std::optional<Pixels> pixels;
    if (gdi::GetWindowRgn(window, copy) != gdi::ERROR) pixels = PixelsOf(RectsOf(copy));
    gdi::DeleteObject(copy);
    return pixels;
  }

  static std::optional<Pixels> ShapeOf(fireworks::Firework& firework) {
    return ShapeOf(firework.burstWindow->hwnd());
  }

  static Pixels PixelsOf(const std::vector<gdi::RECT>& rects) {
    Pixels pixels;
    for (const auto& r : rects)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
    return pixels;
  }

  // Burst windows the desktop still has.
  int BurstWindowsOnDesktop() const {
    int count = 0;
    for (const auto& window : desktop.Windows()) count += window.name == "frmRGNCommon";
    return count;
  }
};

// One spark with the given flight values, full channels and the slowest fade.
inline fireworks::SparkRecord Spark(double originX, double originY, int angle, double speed,
                                    double time = 0) {
  fireworks::SparkRecord spark;
  spark.originX = originX;
  spark.originY = originY;
  spark.angle = angle;
  spark.speed = speed;
  spark.time = time;
  spark.alive = true;
  spark.red = 255;
  spark.green = 255;
  spark.blue = 255;
  spark.fadeStep = 2;
  return spark;
}

}  // namespace testing_support
