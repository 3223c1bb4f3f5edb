// The cost of a frame: building one firework's trail region, one frame tick with 1, 10
// and 100 fireworks bursting, and one with 1 and 10 rockets rising on the shared layer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bursting_program.h"
#include "fireworks/trail_squares.h"
#include "platform/gdi.h"

namespace {

using bench_support::BurstingProgram;
using bench_support::FireworkState;

void BM_TrailRegionOfOneFirework(benchmark::State& bench) {
  BurstingProgram setup(1);
  const fireworks::Firework& firework = *setup.program.State().launchPad.Fireworks().front();
  int squares = 0;
  std::vector<gdi::RECT> trail;
  const fireworks::PixelGrid grid(15, 15);
  for (auto _ : bench) {
    trail.clear();
    for (const auto& spark : firework.sparks) {
      if (!spark.alive) continue;
      fireworks::AddTrailSquares(spark, fireworks::DirectionOf(spark.angle), firework.gravity,
                                 grid, trail);
    }
    const gdi::HRGN shape = gdi::CreateRectsRgn(trail.data(), trail.size());
    squares += static_cast<int>(trail.size());
    benchmark::DoNotOptimize(shape);
    gdi::DeleteObject(shape);
  }
  bench.counters["squares"] = benchmark::Counter(squares, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrailRegionOfOneFirework);

void BM_TickWithBurstingFireworks(benchmark::State& bench) {
  BurstingProgram setup(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    setup.Restore();
    bench.ResumeTiming();
    setup.Tick();
  }
  if (!setup.AllAlive()) bench.SkipWithError("a firework ended during the run");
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
    const auto frame = desktop.HoldFrame();
    state.launchPad.Tick();
  }
  if (!state.rocketShown) bench.SkipWithError("no rocket was drawn");
}
BENCHMARK(BM_TickWithRisingRockets)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
