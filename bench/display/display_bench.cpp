// The real glimmerfall on a private Xvfb, over a full-screen window of our own: the frame
// rate it reaches and the CPU it and the X server spend with 1, 5 and 20 fireworks bursting
// at once, on the bare server and under a compositor that draws shadows (xcompmgr -c), its
// peak memory, and what it costs while idle. Figures only; nothing is asserted.
//
//   display_bench [--runs R] [--idle-seconds S] [path/to/glimmerfall]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "compositor.h"
#include "figures.h"
#include "proc_stats.h"
#include "process.h"
#include "shape_watch.h"
#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using bench_figures::Median;
using bench_figures::Seconds;
using display_bench::Clock;
using display_bench::FrameRate;
using display_bench::ShapeWatch;
using display_probe::Process;
using display_probe::WitnessWindow;
using display_probe::XClient;
using display_probe::Xvfb;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr std::uint32_t kWitnessColour = 0x00123456;
constexpr const char* kPadName = "Form1";
constexpr const char* kBurstName = "frmRGNCommon";
// At 100 ticks a second, one CPU tick in this span is 0.5% of a core, which bounds how fine the
// CPU figures can be.
constexpr auto kMeasuredSpan = 2s;
// After the last burst window maps, so every firework is past its first burst frame.
constexpr auto kBurstSettle = 200ms;
constexpr std::array<int, 3> kFireworkCounts{1, 5, 20};

// One private display with the program on it, torn down in reverse order.
struct Session {
  // Declaration order is start order. The server comes first because the others need its name, and
  // the compositor precedes the program so that the program's first window is already composited.
  Xvfb server{kScreenWidth, kScreenHeight};
  XClient client{server.Name()};
  ShapeWatch watch{server.Name()};
  WitnessWindow witness{client, 0, 0, kScreenWidth, kScreenHeight, kWitnessColour};
  // Null on the bare server, so it may only be dereferenced in a composited session.
  std::unique_ptr<Process> compositor;
  Process program;

  Session(const std::string& path, bool composited)
      : compositor(composited ? display_bench::StartCompositor({"xcompmgr", "-c"}, server.Name(), client)
                              : nullptr),
        program({path}, {"DISPLAY=" + server.Name(), "NO_AT_BRIDGE=1"}) {}

  // Reads shape changes while it waits, so their arrival times stay true.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The condition is tested between pumps of about 10 ms, so a slow condition or pump can
    // overrun the timeout a little.
    while (Clock::now() < deadline) {
      if (condition()) return true;
      watch.Pump(Clock::now() + 10ms);
    }
    // One last test catches a condition that came true during the final pump.
    return condition();
  }

  // A burst window can exist before it is mapped, so this may return fewer ids than there are
  // windows of that name.
  std::vector<unsigned long> MappedBursts() {
    std::vector<unsigned long> ids;
    for (const auto& window : client.Named(kBurstName)) {
      if (window.mapped) ids.push_back(window.id);
    }
    return ids;
  }

  // Waits up to 20 s for the pad to be mapped, then pumps for another second so that start-up work
  // stays out of what is measured next. On failure the program's own output goes into the
  // exception.
  void StartAndSettle() {
    if (!WaitFor([&] { return client.MappedNamed(kPadName).has_value(); }, 20s)) {
      throw std::runtime_error("glimmerfall showed no launch pad:\n" + program.Output());
    }
    watch.Pump(Clock::now() + 1s);
  }
};

// With 100 ticks a second, 150 ticks over 2 s is 1.5 CPU seconds, so 75%. A process busy on
// several cores can exceed 100.
double CpuPercent(long ticks, double seconds) {
  return 100.0 * static_cast<double>(ticks) / static_cast<double>(display_bench::TicksPerSecond()) /
         seconds;
}

struct BurstRun {
  int bursting = 0;       // burst windows mapped when the span began
  int stillBursting = 0;  // of those, mapped when it ended
  double launchMs = 0;    // from the first press to the last
  double framesPerSecond = 0;
  double programCpu = 0, serverCpu = 0, compositorCpu = 0;  // % of one core
  long peakKb = 0;
};

// Each call builds its own session, so no firework, CPU tick or memory peak carries over from one
// run to the next. The steps are press, wait until all bursts are mapped, settle, then measure
// between two readings of the counters.
BurstRun MeasureBursts(const std::string& path, int fireworks, bool composited) {
  Session session(path, composited);
  session.StartAndSettle();
  XClient& client = session.client;

  // The presses go along the mound's widest row, wherever its window begins.
  const auto pad = client.MappedNamed(kPadName).value();
  // The input shape is used because it is the part of the window that accepts presses. Its
  // rectangles are relative to the window, hence pad.x and pad.y below.
  const auto shape = client.Shape(pad.id, display_probe::ShapeKind::kInput);
  const auto widest = *std::max_element(shape.begin(), shape.end(), [](const auto& a, const auto& b) {
    return a.right - a.left < b.right - b.left;
  });
  const int first = pad.x + widest.left;
  // The right edge is exclusive, so the last column that can be pressed is one less.
  const int last = pad.x + widest.right - 1;
  const auto pressesBegin = Clock::now();
  for (int i = 0; i < fireworks; ++i) {
    // Spreads the presses evenly with both ends included: from 100 to 400, five go to 100, 175,
    // 250, 325 and 400. A single press takes the middle, 250, which also avoids dividing by zero.
    const int x = fireworks == 1 ? (first + last) / 2 : first + i * (last - first) / (fireworks - 1);
    client.Click(x, pad.y + widest.top, 1);
  }
  BurstRun run;
  run.launchMs = std::chrono::duration<double, std::milli>(Clock::now() - pressesBegin).count();

  // The wait has two stages. The windows must exist within 5 s, so a press that launched nothing
  // fails early; only then is up to 60 s allowed for all of them to be mapped together.
  if (!session.WaitFor(
          [&] { return static_cast<int>(client.Named(kBurstName).size()) >= fireworks; }, 5s)) {
    throw std::runtime_error("fewer fireworks than presses were launched");
  }
  if (!session.WaitFor([&] { return static_cast<int>(session.MappedBursts().size()) >= fireworks; },
                       60s)) {
    throw std::runtime_error("the bursts never were all on at once");
  }
  session.watch.Pump(Clock::now() + kBurstSettle);
  // Listed again after settling, since a burst may have ended or begun meanwhile. These ids are
  // the set that the frame rates and the final count refer to.
  const std::vector<unsigned long> bursts = session.MappedBursts();
  run.bursting = static_cast<int>(bursts.size());

  const pid_t programPid = session.program.Pid();
  const pid_t serverPid = session.server.Pid();
  // The 0 is only a placeholder: the compositor's ticks are read only when there is one.
  const pid_t compositorPid = composited ? session.compositor->Pid() : 0;
  const long programBefore = display_bench::CpuTicks(programPid);
  const long serverBefore = display_bench::CpuTicks(serverPid);
  const long compositorBefore = composited ? display_bench::CpuTicks(compositorPid) : 0;
  const auto from = Clock::now();
  // Only shape changes are read during the span. Window queries wait until it is over, so they add
  // nothing to the server's CPU figure.
  session.watch.Pump(from + kMeasuredSpan);
  const auto to = Clock::now();
  const long programTicks = display_bench::CpuTicks(programPid) - programBefore;
  const long serverTicks = display_bench::CpuTicks(serverPid) - serverBefore;
  const long compositorTicks =
      composited ? display_bench::CpuTicks(compositorPid) - compositorBefore : 0;

  // The rates use the time that really passed, since the pump may return later than asked.
  const double seconds = Seconds(to - from);
  run.programCpu = CpuPercent(programTicks, seconds);
  run.serverCpu = CpuPercent(serverTicks, seconds);
  run.compositorCpu = CpuPercent(compositorTicks, seconds);
  std::vector<double> rates;
  for (unsigned long window : bursts) {
    // A window for which no rate can be given is left out rather than counted as zero, which would
    // pull the median down.
    if (auto rate = FrameRate(session.watch.Changes(window), from, to)) rates.push_back(*rate);
  }
  run.framesPerSecond = Median(rates);
  // Compared by id, so a burst that was first mapped during the span does not hide one that ended.
  const std::vector<unsigned long> after = session.MappedBursts();
  run.stillBursting =
      static_cast<int>(std::count_if(bursts.begin(), bursts.end(), [&](unsigned long id) {
        return std::find(after.begin(), after.end(), id) != after.end();
      }));
  // Read while the session still holds the process. The peak covers the program's whole life,
  // start-up included, not just the span.
  run.peakKb = display_bench::PeakResidentKb(programPid);
  return run;
}

struct IdleRun {
  long programTicks = 0, serverTicks = 0;
  display_bench::ContextSwitches switches;  // made during the span; threads at its end
};

// Runs on the bare server with no compositor. The counters are read on either side of one sleep,
// and the differences are returned.
IdleRun MeasureIdle(const std::string& path, std::chrono::seconds span) {
  Session session(path, false);
  session.StartAndSettle();
  const pid_t programPid = session.program.Pid();
  const pid_t serverPid = session.server.Pid();
  const long programBefore = display_bench::CpuTicks(programPid);
  const long serverBefore = display_bench::CpuTicks(serverPid);
  const auto switchesBefore = display_bench::Switches(programPid);
  // Nothing is sent to the display meanwhile, so any work is the program's own.
  std::this_thread::sleep_for(span);
  const auto switchesAfter = display_bench::Switches(programPid);
  IdleRun run;
  run.programTicks = display_bench::CpuTicks(programPid) - programBefore;
  run.serverTicks = display_bench::CpuTicks(serverPid) - serverBefore;
  // The switch counts run from the start of the process, so the earlier reading is subtracted. The
  // thread count below is a level, not a running total, and is taken as it stands.
  run.switches.mainThreadVoluntary =
      switchesAfter.mainThreadVoluntary - switchesBefore.mainThreadVoluntary;
  run.switches.mainThreadInvoluntary =
      switchesAfter.mainThreadInvoluntary - switchesBefore.mainThreadInvoluntary;
  run.switches.allThreadsVoluntary =
      switchesAfter.allThreadsVoluntary - switchesBefore.allThreadsVoluntary;
  run.switches.threads = switchesAfter.threads;
  return run;
}

struct Options {
  int runs = 3;
  int idleSeconds = 30;
  std::string program = GLIMMERFALL_PATH;
};

// An argument without a leading "--" is the program path, and the last one given wins. An option
// missing its value falls through to the usage message, because it still begins with "--".
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, and the clamp turns that into one run, so each
      // median has at least one value.
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--idle-seconds" && i + 1 < argc) {
      // Here 0 is allowed, and main then skips the idle measurement.
      options.idleSeconds = std::max(0, std::atoi(argv[++i]));
    } else if (argument.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: %s [--runs R] [--idle-seconds S] [path/to/glimmerfall]\n",
                   argv[0]);
      std::exit(2);
    } else {
      options.program = argument;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::printf(
      "glimmerfall %s\nXvfb %dx%dx24 over a full-screen window; %d run(s) per count, "
      "%.1f s measured per run while every burst is on\n\n",
      options.program.c_str(), kScreenWidth, kScreenHeight, options.runs, Seconds(kMeasuredSpan));
  try {
    // One row per display and firework count; each vector gains one value per run.
    struct Row {
      const char* display;
      int fireworks;
      std::vector<double> fps, programCpu, serverCpu, compositorCpu, peakMb;
    };
    std::vector<Row> rows;
    std::printf(
        "run  display   fireworks  presses ms  bursting  still at end    fps  glimmerfall %%  "
        "Xvfb %%  xcompmgr %%  VmHWM MB\n");
    for (const bool composited : {false, true}) {
      const char* display = composited ? "xcompmgr" : "bare X";
      for (int fireworks : kFireworkCounts) {
        Row row{display, fireworks, {}, {}, {}, {}, {}};
        for (int r = 0; r < options.runs; ++r) {
          const BurstRun run = MeasureBursts(options.program, fireworks, composited);
          std::printf("%3d  %-8s  %9d  %10.1f  %8d  %12d  %5.1f  %13.1f  %6.1f  %10.1f  %8.1f\n",
                      r + 1, display, fireworks, run.launchMs, run.bursting, run.stillBursting,
                      run.framesPerSecond, run.programCpu, run.serverCpu, run.compositorCpu,
                      run.peakKb / 1024.0);
          // A run can take over a minute, so its line is pushed out at once even when the output
          // goes to a pipe. It also survives if a later run throws.
          std::fflush(stdout);
          row.fps.push_back(run.framesPerSecond);
          row.programCpu.push_back(run.programCpu);
          row.serverCpu.push_back(run.serverCpu);
          row.compositorCpu.push_back(run.compositorCpu);
          row.peakMb.push_back(run.peakKb / 1024.0);
        }
        rows.push_back(row);
      }
    }

    std::printf(
        "\nmedian of %d run(s)\ndisplay   fireworks    fps  glimmerfall %%CPU  Xvfb %%CPU  "
        "xcompmgr %%CPU  peak RSS MB\n",
        options.runs);
    // Each column's median is taken on its own, so a printed row may combine figures from
    // different runs.
    for (const Row& row : rows) {
      std::printf("%-8s  %9d  %5.1f  %16.1f  %9.1f  %13.1f  %11.1f\n", row.display, row.fireworks,
                  Median(row.fps), Median(row.programCpu), Median(row.serverCpu),
                  Median(row.compositorCpu), Median(row.peakMb));
    }

    if (options.idleSeconds > 0) {
      const IdleRun idle = MeasureIdle(options.program, std::chrono::seconds(options.idleSeconds));
      std::printf(
          "\nidle %d s after start-up, no firework:\n"
          "  glimmerfall CPU %ld ticks (%.2f%%), Xvfb CPU %ld ticks (%.2f%%)\n"
          "  glimmerfall context switches: main thread %ld voluntary, %ld involuntary; "
          "all %d threads %ld voluntary\n",
          options.idleSeconds, idle.programTicks,
          CpuPercent(idle.programTicks, options.idleSeconds), idle.serverTicks,
          CpuPercent(idle.serverTicks, options.idleSeconds), idle.switches.mainThreadVoluntary,
          idle.switches.mainThreadInvoluntary, idle.switches.threads,
          idle.switches.allThreadsVoluntary);
    }
  } catch (const std::exception& error) {
    // A failed session ends the whole benchmark, because the try block encloses every run; the
    // medians are not printed if a burst run throws.
    std::fprintf(stderr, "display_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
