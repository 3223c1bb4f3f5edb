// A started program on the headless desktop whose launch pad holds fireworks in mid-burst,
// and a snapshot of their state so that one frame tick can be replayed from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fireworks/firework.h"
#include "platform/headless/headless_desktop.h"
#include "program/program.h"
#include "program/program_state.h"

namespace bench_support {

// Burst calls made before measuring: the sparks have spread, all 30 still alive.
constexpr int kMidFlightCalls = 20;

// Everything of a firework but its window.
struct FireworkState {
  std::vector<fireworks::SparkRecord> sparks;
  bool ascentDone;
  double rocketY, rocketSpeed;
  std::int32_t moveTick, colourTick;
  gdi::COLORREF burstColour;

  explicit FireworkState(const fireworks::Firework& f)
      : sparks(f.sparks),
        ascentDone(f.ascentDone),
        rocketY(f.rocketY),
        rocketSpeed(f.rocketSpeed),
        moveTick(f.moveTick),
        colourTick(f.colourTick),
        burstColour(f.burstColour) {}

  // Copies into the firework's own storage: restoring allocates nothing.
  void RestoreInto(fireworks::Firework& f) const {
    f.sparks = sparks;
    f.ascentDone = ascentDone;
    f.rocketY = rocketY;
    f.rocketSpeed = rocketSpeed;
    f.moveTick = moveTick;
    f.colourTick = colourTick;
    f.burstColour = burstColour;
  }
};

// `count` fireworks bursting, spread across the screen at the usual burst heights.
struct BurstingProgram {
  headless::HeadlessDesktop desktop;
  program::Program program{desktop};
  std::vector<FireworkState> saved;

  explicit BurstingProgram(int count) {
    program.Start();
    auto& state = program.State();
    const float width = state.app.Screen().Width();
    const auto frame = desktop.HoldFrame();
    for (int i = 0; i < count; ++i) {
      auto firework = std::make_unique<fireworks::Firework>(state.launchPad.FireworkServices());
      firework->Launch(width * (i + 0.5f) / count, 14700 - 15.0 * (i % 128));
      firework->ascentDone = true;
      for (int call = 0; call < kMidFlightCalls; ++call) firework->Step();
      state.launchPad.Fireworks().push_back(std::move(firework));
    }
    for (const auto& firework : Pad().Fireworks()) saved.emplace_back(*firework);
  }

  app::LaunchPad& Pad() { return program.State().launchPad; }

  // One frame tick, as the frame timer runs it: the shared surfaces take its changes at
  // its end.
  void Tick() {
    const auto frame = desktop.HoldFrame();
    Pad().Tick();
  }

  // Makes this desktop's GDI objects the ones the region calls act on, then restores.
  void Restore() {
    desktop.Gdi().MakeCurrent();
    auto state = saved.begin();
    for (auto& firework : Pad().Fireworks()) (state++)->RestoreInto(*firework);
  }

  // False once a firework has ended, which would make the replay measure something else.
  bool AllAlive() { return Pad().Fireworks().size() == saved.size(); }
};

}  // namespace bench_support
