// The frame tick on the headless desktop against its goals, every figure from this one run:
// one bursting firework's tick beside the batch build of its 120 squares, the tick with 10
// to 1,000 fireworks, and the heap allocations of a steady tick. Rounds interleave the
// cases, so machine noise falls on all of them alike; each figure is a median.
//
//   headless_goals [--rounds N]
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bursting_program.h"
#include "cache_sweep.h"
#include "counting_allocator.h"
#include "figures.h"
#include "fireworks/trail_squares.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_figures::Median;
using bench_support::BurstingProgram;
using bench_support::CacheSweep;

constexpr int kFireworkCounts[] = {1, 10, 100, 1000};
constexpr int kWarmUpTicks = 5;

double Microseconds(Clock::duration span) {
  return std::chrono::duration<double, std::micro>(span).count();
}

// Ticks measured per round: about 5 ms of work for each count.
int TicksPerRound(int fireworks) { return std::max(5, 1000 / fireworks); }

// One tick from the saved state, in microseconds, after the sweep if one is given; neither
// the restore nor the sweep is timed.
double TimedTick(BurstingProgram& setup, CacheSweep* sweep = nullptr) {
  setup.Restore();
  if (sweep) sweep->Run();
  const auto start = Clock::now();
  setup.Tick();
  return Microseconds(Clock::now() - start);
}

// The mean tick of one round. A mean, not a median of its ticks: interruptions (timer
// interrupts, other processes, the hypervisor) come at a steady rate in time. A tick of
// 1,000 fireworks lasts milliseconds and always bears its share of them, while the median
// of many short ticks leaves them out, which made a count with short ticks look cheaper.
double MeanTickOfRound(BurstingProgram& setup, int ticks, CacheSweep* sweep = nullptr) {
  double total = 0;
  for (int i = 0; i < ticks; ++i) total += TimedTick(setup, sweep);
  return total / ticks;
}

// The 120 squares that one tick of the lone firework builds its region from.
std::vector<pixman_box32_t> SquaresOfOneTick(BurstingProgram& setup) {
  setup.Restore();
  setup.Tick();
  const fireworks::Firework& firework = *setup.Pad().Fireworks().front();
  const fireworks::PixelGrid grid(15, 15);
  std::vector<gdi::RECT> squares;
  for (const auto& spark : firework.sparks) {
    if (spark.alive)
      fireworks::AddTrailSquares(spark, fireworks::DirectionOf(spark.angle), firework.gravity,
                                 grid, squares);
  }
  std::vector<pixman_box32_t> boxes;
  for (const gdi::RECT& r : squares) boxes.push_back({r.left, r.top, r.right, r.bottom});
  return boxes;
}

// pixman_region32_init_rects over the squares, and freeing it, in microseconds per build.
double TimedBatchBuild(const std::vector<pixman_box32_t>& boxes, int builds) {
  const auto start = Clock::now();
  for (int i = 0; i < builds; ++i) {
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    pixman_region32_fini(&region);
  }
  return Microseconds(Clock::now() - start) / builds;
}

struct AllocationFigures {
  double heapPerTick, cppNewPerTick;
};

AllocationFigures SteadyTickAllocations(BurstingProgram& setup, int ticks) {
  bench_support::Allocations total;
  for (int i = 0; i < ticks; ++i) {
    setup.Restore();
    const auto before = bench_support::AllocationsSoFar();
    setup.Tick();
    const auto after = bench_support::AllocationsSoFar();
    total.heap += after.heap - before.heap;
    total.cppNew += after.cppNew - before.cppNew;
  }
  return {static_cast<double>(total.heap) / ticks, static_cast<double>(total.cppNew) / ticks};
}

// Per firework at 1,000 against at 10 in each round, where both were measured moments apart,
// so that a machine slowed down for a while slows both alike; the median of the rounds.
double PerFireworkGrowth(std::map<int, std::vector<double>>& tickRounds) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < tickRounds[10].size(); ++round)
    ratios.push_back((tickRounds[1000][round] / 1000) / (tickRounds[10][round] / 10));
  return Median(ratios);
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
      return 2;
    }
  }

  std::map<int, std::unique_ptr<BurstingProgram>> setups;
  for (int count : kFireworkCounts) {
    setups[count] = std::make_unique<BurstingProgram>(count);
    for (int i = 0; i < kWarmUpTicks; ++i) TimedTick(*setups[count]);
  }
  const std::vector<pixman_box32_t> squares = SquaresOfOneTick(*setups[1]);

  // Ticked back to back, 10 fireworks find all they touch (some 40 KB) still in the core's
  // own cache from the tick before, which 1,000 (some 4 MB) never can: their ratio would
  // weigh the cache's size, not the tick's work. In the program a tick comes 40 ms after
  // the last, with the rest of the frame run in between. So for the per-firework goal
  // every tick, whatever the count, starts after a sweep that leaves the fireworks' data
  // only in the shared cache; the back-to-back ratio is shown beside it.
  CacheSweep sweep;
  std::vector<double> batchRounds;
  std::map<int, std::vector<double>> tickRounds, sweptTickRounds;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> builds;
    for (int i = 0; i < 50; ++i) builds.push_back(TimedBatchBuild(squares, 20));
    batchRounds.push_back(Median(builds));
    for (int count : kFireworkCounts)
      tickRounds[count].push_back(MeanTickOfRound(*setups[count], TicksPerRound(count)));
    for (int count : {10, 1000}) {
      sweptTickRounds[count].push_back(
          MeanTickOfRound(*setups[count], TicksPerRound(count), &sweep));
    }
  }
  for (const auto& [count, setup] : setups) {
    if (!setup->AllAlive()) {
      std::fprintf(stderr, "headless_goals: a firework ended during the replay of %d\n", count);
      return 1;
    }
  }

  const double batch = Median(batchRounds);
  std::map<int, double> tick;
  for (int count : kFireworkCounts) tick[count] = Median(tickRounds[count]);
  const double perFireworkGrowth = PerFireworkGrowth(sweptTickRounds);
  const double backToBackGrowth = PerFireworkGrowth(tickRounds);
  const AllocationFigures one = SteadyTickAllocations(*setups[1], 200);
  const AllocationFigures many = SteadyTickAllocations(*setups[1000], 10);

  std::printf("Headless frame tick, medians of %d interleaved rounds\n", rounds);
  std::printf("  batch build of one firework's %zu squares (pixman init_rects)  %8.2f us\n",
              squares.size(), batch);
  for (int count : kFireworkCounts) {
    std::printf("  tick, %4d bursting firework%s %27s %8.2f us  (%.2f us per firework)\n", count,
                count == 1 ? " " : "s", "", tick[count], tick[count] / count);
  }
  const double ratioToBatch = tick[1] / batch;
  std::printf("\n  goal                                              figure       verdict\n");
  std::printf("  tick of 1 firework <= 3x its batch build           %5.2fx       %s\n",
              ratioToBatch, Verdict(ratioToBatch <= 3));
  std::printf("  tick of 1,000 fireworks < 5 ms                     %5.2f ms     %s\n",
              tick[1000] / 1000, Verdict(tick[1000] < 5000));
  std::printf("  per firework at 1,000 <= per firework at 10        %5.2fx       %s\n",
              perFireworkGrowth, Verdict(perFireworkGrowth <= 1));
  std::printf("    each tick after a sweep of the core's cache; ticked back to back %.2fx\n",
              backToBackGrowth);
  std::printf("  heap allocations per steady tick, 1 firework       %5.2f        %s\n",
              one.heapPerTick, Verdict(one.heapPerTick == 0));
  std::printf("  heap allocations per steady tick, 1,000 fireworks  %7.2f      %s\n",
              many.heapPerTick, Verdict(many.heapPerTick == 0));
  std::printf("    of which C++ new: %.2f and %.2f\n", one.cppNewPerTick, many.cppNewPerTick);
  return 0;
}
