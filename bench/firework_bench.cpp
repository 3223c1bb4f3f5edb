// The cost of a frame: building one firework's trail region, one frame tick with 1, 10
// and 100 fireworks bursting, and one with 1 and 10 rockets rising on the shared layer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "program/program.h"
#include "program/program_state.h"
#include "fireworks/firework.h"
#include "fireworks/trail_squares.h"
#include "platform/gdi.h"
#include "platform/headless/headless_desktop.h"

namespace {

// Burst calls made before measuring: the sparks have spread, all 30 still alive.
constexpr int kMidFlightCalls = 20;

// Everything of a firework but its window, so a tick can be replayed from the same state.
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

// A started program whose launch pad holds `count` fireworks in mid-burst, spread across
// the screen at the usual burst heights.
struct BurstingProgram {
  headless::HeadlessDesktop desktop;
  program::Program program{desktop};

  explicit BurstingProgram(int count) {
    program.Start();
    auto& state = program.State();
    const float width = state.app.Screen().Width();
    for (int i = 0; i < count; ++i) {
      auto firework = std::make_unique<fireworks::Firework>(state.launchPad.FireworkServices());
      firework->Launch(width * (i + 0.5f) / count, 14700 - 15.0 * (i % 128));
      firework->ascentDone = true;
      for (int call = 0; call < kMidFlightCalls; ++call) firework->Step();
      state.launchPad.Fireworks().push_back(std::move(firework));
    }
  }
};

void BM_TrailRegionOfOneFirework(benchmark::State& bench) {
  BurstingProgram setup(1);
  const fireworks::Firework& firework = *setup.program.State().launchPad.Fireworks().front();
  int squares = 0;
  for (auto _ : bench) {
    gdi::HRGN shape = gdi::kNoRegion;
    for (const auto& spark : firework.sparks) {
      if (!spark.alive) continue;
      fireworks::AddTrailSquares(spark, spark.angle / fireworks::kAngleDivisor, firework.gravity,
                                 15, 15, shape);
      squares += 4;
    }
    benchmark::DoNotOptimize(shape);
    gdi::DeleteObject(shape);
  }
  bench.counters["squares"] = benchmark::Counter(squares, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrailRegionOfOneFirework);

void BM_TickWithBurstingFireworks(benchmark::State& bench) {
  BurstingProgram setup(static_cast<int>(bench.range(0)));
  auto& pad = setup.program.State().launchPad;
  std::vector<FireworkState> saved;
  for (const auto& firework : pad.Fireworks()) saved.emplace_back(*firework);
  for (auto _ : bench) {
    bench.PauseTiming();
    auto state = saved.begin();
    for (auto& firework : pad.Fireworks()) (state++)->RestoreInto(*firework);
    bench.ResumeTiming();
    pad.Tick();
  }
  if (pad.Fireworks().size() != saved.size()) bench.SkipWithError("a firework ended during the run");
}
BENCHMARK(BM_TickWithBurstingFireworks)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Rockets drawn on the full-screen rocket layer: every tick clears its work picture and its
// back buffer and copies the frame across.
void BM_TickWithRisingRockets(benchmark::State& bench) {
  headless::HeadlessDesktop desktop;
  program::Program program{desktop};
  program.Start();
  auto& state = program.State();
  const int count = static_cast<int>(bench.range(0));
  const float width = state.app.Screen().Width();
  for (int i = 0; i < count; ++i) {
    auto firework = std::make_unique<fireworks::Firework>(state.launchPad.FireworkServices());
    firework->Launch(width * (i + 0.5f) / count, 14700);
    firework->rocketY = 15400;  // in view, well below its draw line
    state.launchPad.Fireworks().push_back(std::move(firework));
  }
  std::vector<FireworkState> saved;
  for (const auto& firework : state.launchPad.Fireworks()) saved.emplace_back(*firework);
  for (auto _ : bench) {
    bench.PauseTiming();
    auto kept = saved.begin();
    for (auto& firework : state.launchPad.Fireworks()) (kept++)->RestoreInto(*firework);
    bench.ResumeTiming();
    state.launchPad.Tick();
  }
  if (!state.rocketShown) bench.SkipWithError("no rocket was drawn");
}
BENCHMARK(BM_TickWithRisingRockets)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
