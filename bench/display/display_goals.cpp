// The display goals on private X servers, every figure from this one run: the frame period
// with 1 and 20 bursting fireworks, the frame rate with 100 and 300, the CPU that the
// program and the X server spend per frame, the X round trips the program makes per frame,
// 1,000 presses in 10 s, a steady show beside xfireworks on a second X server, the same
// show and 100 fireworks under Wine, and 20 fireworks under xcompmgr; and beside the X11
// route the layer route on a headless sway: the steady show at the same time as the X11
// one, and the frame rate with 100 fireworks in flight. Figures and verdicts; it asserts
// nothing and exits 0 unless a show could not be run at all.
//
//   display_goals [--quick] [--no-wine] [--no-peer] [--no-compositor] [--no-wayland]
//                 [--program PATH] [--exe PATH.exe]
//   display_goals --alternate A.exe B.exe...
//                 100 fireworks under Wine, the exes in turn, three shows each
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "compositor.h"
#include "figures.h"
#include "mound_places.h"
#include "proc_stats.h"
#include "process.h"
#include "shape_watch.h"
#include "wayland_show.h"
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
using display_bench::WaylandShow;
using display_probe::Process;
using display_probe::WitnessWindow;
using display_probe::XClient;
using display_probe::Xvfb;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr const char* kPadName = "Form1";
constexpr const char* kBurstName = "frmRGNCommon";
constexpr const char* kLayerName = "frmHYU";
constexpr int kPadWidth = 303;

double CpuSeconds(long ticks) {
  return static_cast<double>(ticks) / static_cast<double>(display_bench::TicksPerSecond());
}

// A file of 8 bytes that the preloaded counter adds the program's X round trips to.
class RoundTripCounter {
 public:
  RoundTripCounter() {
    char name[] = "/tmp/glimmerfall-round-trips-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot make the round-trip counter file");
    path_ = name;
    if (ftruncate(fd, sizeof(std::uint64_t)) != 0) throw std::runtime_error("ftruncate");
    void* shared = mmap(nullptr, sizeof(std::uint64_t), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (shared == MAP_FAILED) throw std::runtime_error("cannot map the round-trip counter");
    count_ = static_cast<const std::atomic<std::uint64_t>*>(shared);
  }
  ~RoundTripCounter() {
    munmap(const_cast<std::atomic<std::uint64_t>*>(count_), sizeof(std::uint64_t));
    std::filesystem::remove(path_);
  }
  RoundTripCounter(const RoundTripCounter&) = delete;
  RoundTripCounter& operator=(const RoundTripCounter&) = delete;

  std::vector<std::string> Environment() const {
    return {"LD_PRELOAD=" ROUND_TRIP_COUNTER_PATH, "GLIMMERFALL_ROUND_TRIPS=" + path_};
  }
  std::uint64_t Count() const { return count_->load(); }

 private:
  std::string path_;
  const std::atomic<std::uint64_t>* count_ = nullptr;
};

// What a span of a show cost, and how fast its burst windows were reshaped meanwhile.
struct Span {
  int bursting = 0;     // burst windows mapped when the span began
  double fps = 0;       // median reshapes per second of those windows
  double programMs = 0, serverMs = 0, othersMs = 0;  // CPU per frame
  double roundTrips = 0;                             // per frame
  double reshapes = 0;  // shape changes per frame, every window's together
  int reshaped = 0;     // windows reshaped in the span
  double seconds = 0;
  double programCpu = 0, serverCpu = 0, othersCpu = 0;  // CPU seconds in the span
  long peakKb = 0;
};

// One display with a program on it: the X server, our connection, the shape watch, a
// full-screen window standing for the desktop, perhaps a compositor, and the program.
class Show {
 public:
  struct Options {
    std::vector<std::string> program;      // argv
    std::vector<std::string> environment;  // on top of DISPLAY
    bool compositor = false;
    bool countRoundTrips = true;
    // An existing display (a Wine session's) instead of a fresh Xvfb.
    std::string display;
    pid_t serverPid = 0;
    std::function<std::vector<pid_t>()> others;  // more processes whose CPU counts
  };

  explicit Show(Options options) : options_(std::move(options)) {
    if (options_.display.empty()) {
      server_ = std::make_unique<Xvfb>(kScreenWidth, kScreenHeight);
      display_ = server_->Name();
      serverPid_ = server_->Pid();
    } else {
      display_ = options_.display;
      serverPid_ = options_.serverPid;
    }
    client_ = std::make_unique<XClient>(display_);
    watch_ = std::make_unique<ShapeWatch>(display_);
    if (options_.display.empty()) {
      desktop_ = std::make_unique<WitnessWindow>(*client_, 0, 0, kScreenWidth, kScreenHeight,
                                                 0x00123456);
    }
    if (options_.compositor) {
      compositor_ = display_bench::StartCompositor({"xcompmgr"}, display_, *client_);
    }
    std::vector<std::string> environment = {"DISPLAY=" + display_, "NO_AT_BRIDGE=1"};
    if (options_.countRoundTrips) {
      counter_ = std::make_unique<RoundTripCounter>();
      for (auto& variable : counter_->Environment()) environment.push_back(variable);
    }
    for (const auto& variable : options_.environment) environment.push_back(variable);
    program_ = std::make_unique<Process>(options_.program, environment);
    std::optional<display_probe::WindowInfo> pad;
    const auto padMapped = [&] { return (pad = client_->MappedNamed(kPadName)).has_value(); };
    if (!WaitFor(padMapped, 60s))
      throw std::runtime_error("no launch pad appeared:\n" + program_->Output());
    watch_->Pump(Clock::now() + 1s);
    // Seen once, it may have been unmapped again meanwhile: wait until it is back.
    if (!WaitFor(padMapped, 10s))
      throw std::runtime_error("the launch pad went away:\n" + program_->Output());
    pad_ = *pad;
  }

  ~Show() {
    program_.reset();
    compositor_.reset();
  }

  XClient& Client() { return *client_; }
  ShapeWatch& Watch() { return *watch_; }
  const std::string& Display() const { return display_; }
  pid_t ServerPid() const { return serverPid_; }
  Process& Program() { return *program_; }

  // Reads shape changes while it waits, so their arrival times stay true.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      if (condition()) return true;
      watch_->Pump(Clock::now() + 20ms);
    }
    return condition();
  }

  // A left press on the mound, at the i-th of n places spread along it.
  void Press(int i, int n) {
    const int column = display_bench::MoundColumn(i, n);
    // The pad's native window is the picture's 303 x 11, or only the mound's box, which
    // starts at (1, 3) of the picture.
    const bool boxSized = pad_.width < kPadWidth;
    client_->Click(pad_.x + column - (boxSized ? 1 : 0),
                   pad_.y + display_bench::kMoundRow - (boxSized ? 3 : 0), 1);
  }

  int BurstWindows() { return static_cast<int>(client_->Named(kBurstName).size()); }

  std::vector<unsigned long> MappedBursts() {
    std::vector<unsigned long> ids;
    for (const auto& window : client_->Named(kBurstName))
      if (window.mapped) ids.push_back(window.id);
    return ids;
  }

  // The CPU and round trips of a span, and the frame rate: the median reshape rate of the
  // windows reshaped in it. `during` runs at the start of each slice of the span.
  Span Measure(std::chrono::milliseconds length, std::chrono::milliseconds slice = 0ms,
               const std::function<void(int)>& during = nullptr) {
    const std::vector<unsigned long> bursts = MappedBursts();
    std::vector<pid_t> others = options_.others ? options_.others() : std::vector<pid_t>{};
    if (compositor_) others.push_back(compositor_->Pid());
    auto othersTicks = [&] {
      long ticks = 0;
      for (pid_t pid : others) ticks += display_bench::CpuTicks(pid);
      return ticks;
    };
    const long programBefore = display_bench::CpuTicks(program_->Pid());
    const long serverBefore = display_bench::CpuTicks(serverPid_);
    const long othersBefore = othersTicks();
    const std::uint64_t tripsBefore = counter_ ? counter_->Count() : 0;
    const auto from = Clock::now();
    if (during && slice > 0ms) {
      for (int i = 0; slice * i < length; ++i) {
        during(i);
        watch_->Pump(from + slice * (i + 1));
      }
    } else {
      watch_->Pump(from + length);
    }
    const auto to = Clock::now();
    Span span;
    span.seconds = Seconds(to - from);
    span.programCpu = CpuSeconds(display_bench::CpuTicks(program_->Pid()) - programBefore);
    span.serverCpu = CpuSeconds(display_bench::CpuTicks(serverPid_) - serverBefore);
    span.othersCpu = CpuSeconds(othersTicks() - othersBefore);
    const double trips = counter_ ? static_cast<double>(counter_->Count() - tripsBefore) : 0;
    std::vector<double> rates;
    double changes = 0;
    for (unsigned long window : watch_->Reshaped()) {
      const std::vector<Clock::time_point>& times = watch_->Changes(window);
      const auto in = std::count_if(times.begin(), times.end(),
                                    [&](Clock::time_point t) { return t >= from && t < to; });
      changes += static_cast<double>(in);
      span.reshaped += in > 0;
      if (auto rate = FrameRate(times, from, to)) rates.push_back(*rate);
    }
    span.bursting = static_cast<int>(bursts.size());
    span.fps = Median(rates);
    const double frames = span.fps * span.seconds;
    if (frames > 0) {
      span.programMs = 1000 * span.programCpu / frames;
      span.serverMs = 1000 * span.serverCpu / frames;
      span.othersMs = 1000 * span.othersCpu / frames;
      span.roundTrips = trips / frames;
      span.reshapes = changes / frames;
    }
    span.peakKb = display_bench::PeakResidentKb(program_->Pid());
    return span;
  }

 private:
  Options options_;
  std::unique_ptr<Xvfb> server_;
  std::string display_;
  pid_t serverPid_ = 0;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<ShapeWatch> watch_;
  std::unique_ptr<WitnessWindow> desktop_;
  std::unique_ptr<Process> compositor_;
  std::unique_ptr<RoundTripCounter> counter_;
  std::unique_ptr<Process> program_;
  display_probe::WindowInfo pad_;
};

// n presses at once, then a span measured once their rockets have all burst: the rocket
// layer has shown and gone. (A backend may show many bursts in one X window.)
Span Bursting(Show::Options options, int fireworks, std::chrono::milliseconds length) {
  Show show(std::move(options));
  for (int i = 0; i < fireworks; ++i) show.Press(i, fireworks);
  bool rising = false;
  if (!show.WaitFor(
          [&] {
            const bool shown = show.Client().MappedNamed(kLayerName).has_value();
            rising = rising || shown;
            return rising && !shown;
          },
          180s))
    throw std::runtime_error("the rockets of " + std::to_string(fireworks) +
                             " presses never all burst");
  show.Watch().Pump(Clock::now() + 300ms);
  return show.Measure(length);
}

// A press a second for the whole span, on a show already started; `alsoPress` presses
// another show at the same place of its mound.
Span Steady(Show& show, std::chrono::milliseconds length,
            const std::function<void(int, int)>& alsoPress = nullptr) {
  return show.Measure(length, 1000ms, [&](int i) {
    show.Press(i * 37, 300);
    if (alsoPress) alsoPress(i * 37, 300);
  });
}

// Presses spread over `pressing`; how long after the last press the last reshape came.
double SecondsToEndAfterPresses(Show& show, int presses, std::chrono::milliseconds pressing,
                                std::chrono::seconds timeout) {
  const auto from = Clock::now();
  for (int i = 0; i < presses; ++i) {
    show.Press(i * 37, 300);
    show.Watch().Pump(from + pressing * (i + 1) / presses);
  }
  const auto lastPress = Clock::now();
  // Over once nothing has been reshaped for two seconds.
  const auto deadline = lastPress + timeout;
  while (Clock::now() < deadline) {
    show.Watch().Pump(Clock::now() + 200ms);
    const auto last = show.Watch().LastChange();
    if (last && *last > lastPress && Clock::now() - *last > 2s) break;
  }
  const auto last = show.Watch().LastChange().value_or(lastPress);
  if (Clock::now() >= deadline) return Seconds(timeout);
  return Seconds(last - lastPress);
}

// The layer route's program and compositor at one moment.
struct LayerSample {
  Clock::time_point at;
  long programTicks = 0, compositorTicks = 0;
  std::map<std::uint32_t, std::uint32_t> commits;  // by surface
};

LayerSample Sample(const WaylandShow& show) {
  return {Clock::now(), display_bench::CpuTicks(show.ProgramPid()),
          display_bench::CpuTicks(show.CompositorPid()), show.Commits()};
}

// What a span of the layer route's show cost, and how often its surfaces were committed.
struct LayerSpan {
  int surfaces = 0;  // committed in the span
  double fps = 0;    // their median commits per second
  double seconds = 0, programCpu = 0, compositorCpu = 0;
  long peakKb = 0;
  std::string ended;  // how the program ended, when it did
};

// The surfaces committed between the samples, with how often.
std::map<std::uint32_t, std::uint32_t> CommitsBetween(const LayerSample& from,
                                                      const LayerSample& to) {
  std::map<std::uint32_t, std::uint32_t> made;
  for (const auto& [surface, commits] : to.commits) {
    const auto before = from.commits.find(surface);
    const std::uint32_t count = commits - (before == from.commits.end() ? 0 : before->second);
    if (count > 0) made[surface] = count;
  }
  return made;
}

LayerSpan Between(WaylandShow& show, const LayerSample& from, const LayerSample& to) {
  LayerSpan span;
  span.seconds = Seconds(to.at - from.at);
  span.programCpu = CpuSeconds(to.programTicks - from.programTicks);
  span.compositorCpu = CpuSeconds(to.compositorTicks - from.compositorTicks);
  std::vector<double> rates;
  for (const auto& [surface, count] : CommitsBetween(from, to))
    rates.push_back(count / span.seconds);
  span.surfaces = static_cast<int>(rates.size());
  span.fps = Median(rates);
  span.peakKb = display_bench::PeakResidentKb(show.ProgramPid());
  span.ended = show.Ended();
  return span;
}

// n presses on sway (about 10 ms each), then a span measured once their rockets have all
// burst, as on X: the surfaces committed while they rose, the rocket layer's, are still.
LayerSpan BurstingOnSway(const std::string& program, int fireworks,
                         std::chrono::milliseconds length) {
  WaylandShow show(program);
  for (int i = 0; i < fireworks; ++i) show.Press(i, fireworks);
  std::map<std::uint32_t, std::uint32_t> rising;
  const auto deadline = Clock::now() + 60s;
  for (LayerSample last = Sample(show);;) {
    std::this_thread::sleep_for(500ms);
    LayerSample now = Sample(show);
    const auto made = CommitsBetween(last, now);
    if (rising.empty()) rising = made;
    const bool risingStill = std::none_of(rising.begin(), rising.end(), [&](const auto& entry) {
      return made.contains(entry.first);
    });
    if (!rising.empty() && risingStill && !made.empty()) break;
    if (Clock::now() > deadline)
      throw std::runtime_error("the rockets of " + std::to_string(fireworks) +
                               " presses on sway never all burst");
    last = std::move(now);
  }
  const LayerSample from = Sample(show);
  std::this_thread::sleep_for(length);
  return Between(show, from, Sample(show));
}

// A Wine session from the tests' script: its own Xvfb, a fresh prefix, a wineserver.
class WineSession {
 public:
  explicit WineSession(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (std::system((Script() + " start " + dir_.string() + " >/dev/null").c_str()) != 0)
      throw std::runtime_error("the Wine session did not start");
  }
  ~WineSession() {
    // A failed stop is left to the next start, which stops what a run left behind first.
    [[maybe_unused]] const int status =
        std::system((Script() + " stop " + dir_.string() + " >/dev/null").c_str());
  }
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  std::string Display() const { return ":" + ReadFile("display"); }
  pid_t ServerPid() const { return std::stoi(ReadFile("xvfb.pid")); }
  std::vector<std::string> Environment() const {
    return {"WINEPREFIX=" + (dir_ / "prefix").string(), "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml="};
  }
  // The wineserver of the session's prefix.
  std::vector<pid_t> Wineservers() const {
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream comm(entry.path() / "comm");
      std::string command;
      std::getline(comm, command);
      if (command.rfind("wineserver", 0) != 0) continue;  // wineserver64 on 64-bit Wine
      std::ifstream environ(entry.path() / "environ");
      std::string variables((std::istreambuf_iterator<char>(environ)),
                            std::istreambuf_iterator<char>());
      if (variables.find("WINEPREFIX=" + (dir_ / "prefix").string()) != std::string::npos)
        pids.push_back(std::stoi(name));
    }
    return pids;
  }

 private:
  static std::string Script() { return WINE_SESSION_SCRIPT; }
  std::string ReadFile(const std::string& name) const {
    std::ifstream file(dir_ / name);
    std::string text;
    std::getline(file, text);
    return text;
  }
  std::filesystem::path dir_;
};

struct Settings {
  bool quick = false, wine = true, peer = true, compositor = true, wayland = true;
  std::string program = GLIMMERFALL_PATH;
  std::string exe = GLIMMERFALL_EXE_PATH;
  std::vector<std::string> alternate;  // builds of the exe to set side by side
};

Show::Options UnderWine(const WineSession& session, const std::string& exe) {
  return {{"/usr/lib/wine/wine64", exe},
          session.Environment(),
          false,
          false,
          session.Display(),
          session.ServerPid(),
          [&session] { return session.Wineservers(); }};
}

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--quick") {
      settings.quick = true;
    } else if (argument == "--no-wine") {
      settings.wine = false;
    } else if (argument == "--no-peer") {
      settings.peer = false;
    } else if (argument == "--no-compositor") {
      settings.compositor = false;
    } else if (argument == "--no-wayland") {
      settings.wayland = false;
    } else if (argument == "--program" && i + 1 < argc) {
      settings.program = argv[++i];
    } else if (argument == "--exe" && i + 1 < argc) {
      settings.exe = argv[++i];
    } else if (argument == "--alternate" && i + 2 < argc) {
      settings.alternate.assign(argv + i + 1, argv + argc);
      break;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--quick] [--no-wine] [--no-peer] [--no-compositor] [--no-wayland] "
                   "[--program PATH] [--exe PATH.exe]\n       %s --alternate A.exe B.exe...\n",
                   argv[0], argv[0]);
      std::exit(2);
    }
  }
  return settings;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

void PrintSpan(const char* what, const Span& span) {
  std::printf("  %-34s %6.1f fps  %6.1f ms/frame  program %6.2f ms  X %6.2f ms", what, span.fps,
              span.fps > 0 ? 1000 / span.fps : 0.0, span.programMs, span.serverMs);
  if (span.othersMs > 0) std::printf("  others %6.2f ms", span.othersMs);
  std::printf("  round trips %.2f", span.roundTrips);
  std::printf("  reshapes %.2f over %d windows\n", span.reshapes, span.reshaped);
  std::fflush(stdout);
}

}  // namespace

// Two builds under Wine in turn, in one session, so that both meet the same load.
int Alternate(const std::vector<std::string>& exes) {
  std::printf("Under Wine, 100 fireworks in flight, the builds in turn\n");
  WineSession session(std::filesystem::temp_directory_path() / "glimmerfall-bench-wine");
  std::vector<std::vector<double>> rates(exes.size());
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < exes.size(); ++i) {
      const Span span = Bursting(UnderWine(session, exes[i]), 100, 4s);
      rates[i].push_back(span.fps);
      PrintSpan(exes[i].c_str(), span);
    }
  }
  for (std::size_t i = 0; i < exes.size(); ++i)
    std::printf("  median %6.1f fps  %s\n", Median(rates[i]), exes[i].c_str());
  return 0;
}

int main(int argc, char** argv) {
  const Settings settings = ParseSettings(argc, argv);
  if (!settings.alternate.empty()) {
    try {
      return Alternate(settings.alternate);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "display_goals: %s\n", error.what());
      return 1;
    }
  }
  const auto measured = settings.quick ? 2s : 4s;
  const auto steadyLength = settings.quick ? 20s : 60s;
  const Show::Options native{{settings.program}, {}, false, true, "", 0, nullptr};
  std::printf("Display goals: glimmerfall on private Xvfb %dx%d over a full-screen window\n",
              kScreenWidth, kScreenHeight);
  try {
    const Span one = Bursting(native, 1, measured);
    PrintSpan("1 bursting firework", one);
    const Span twenty = Bursting(native, 20, measured);
    PrintSpan("20 bursting fireworks", twenty);
    const Span hundred = Bursting(native, 100, measured);
    PrintSpan("100 fireworks in flight", hundred);
    const Span threeHundred = Bursting(native, 300, measured);
    PrintSpan("300 fireworks in flight", threeHundred);
    std::optional<Span> composited;
    if (settings.compositor) {
      Show::Options options = native;
      options.compositor = true;
      composited = Bursting(options, 20, measured);
      PrintSpan("20 bursting under xcompmgr", *composited);
    }

    double linuxEnd = 0;
    {
      Show show(native);
      linuxEnd = SecondsToEndAfterPresses(show, 1000, 10s, 120s);
      std::printf("  1,000 presses in 10 s: the show ended %.1f s after the last press\n",
                  linuxEnd);
    }

    std::optional<LayerSpan> layerHundred;
    if (settings.wayland) {
      layerHundred = BurstingOnSway(settings.program, 100, measured);
      std::printf("  on sway's layer route, 100 in flight: %.1f fps over %d surfaces, "
                  "glimmerfall %.2f s + sway %.2f s CPU in %.1f s\n",
                  layerHundred->fps, layerHundred->surfaces, layerHundred->programCpu,
                  layerHundred->compositorCpu, layerHundred->seconds);
      if (!layerHundred->ended.empty())
        std::printf("  ... the program ENDED meanwhile, %s\n", layerHundred->ended.c_str());
    }

    Span steady, peer;
    std::optional<LayerSpan> layerSteady;
    {
      Show show(native);
      // The layer route's show at the same time, pressed at the same places.
      std::unique_ptr<WaylandShow> layers =
          settings.wayland ? std::make_unique<WaylandShow>(settings.program) : nullptr;
      std::unique_ptr<Xvfb> peerServer;
      std::unique_ptr<Process> peerProgram;
      long peerBefore = 0, peerServerBefore = 0;
      if (settings.peer) {
        peerServer = std::make_unique<Xvfb>(kScreenWidth, kScreenHeight);
        peerProgram = std::make_unique<Process>(std::vector<std::string>{"/usr/games/xfireworks"},
                                                std::vector<std::string>{"DISPLAY=" + peerServer->Name()});
        std::this_thread::sleep_for(1s);
        peerBefore = display_bench::CpuTicks(peerProgram->Pid());
        peerServerBefore = display_bench::CpuTicks(peerServer->Pid());
      }
      std::optional<LayerSample> layersFrom;
      if (layers) layersFrom = Sample(*layers);
      steady = Steady(show, steadyLength, [&](int i, int n) {
        if (layers) layers->Press(i, n);
      });
      if (layers) layerSteady = Between(*layers, *layersFrom, Sample(*layers));
      if (settings.peer) {
        peer.seconds = steady.seconds;
        peer.programCpu = CpuSeconds(display_bench::CpuTicks(peerProgram->Pid()) - peerBefore);
        peer.serverCpu = CpuSeconds(display_bench::CpuTicks(peerServer->Pid()) - peerServerBefore);
      }
      std::printf("  steady show, a press a second for %.0f s: %.1f fps, glimmerfall %.2f s + X %.2f s CPU"
                  ", peak %ld kB\n",
                  steady.seconds, steady.fps, steady.programCpu, steady.serverCpu, steady.peakKb);
      if (settings.peer)
        std::printf("  xfireworks meanwhile on its own Xvfb: %.2f s + X %.2f s CPU\n",
                    peer.programCpu, peer.serverCpu);
      if (layerSteady)
        std::printf("  the same show meanwhile on sway's layer route: glimmerfall %.2f s + sway "
                    "%.2f s CPU, peak %ld kB\n",
                    layerSteady->programCpu, layerSteady->compositorCpu, layerSteady->peakKb);
      if (layerSteady && !layerSteady->ended.empty())
        std::printf("  ... the program ENDED meanwhile, %s\n", layerSteady->ended.c_str());
    }

    std::optional<Span> wineSteady, wineHundred;
    std::optional<double> wineEnd;
    if (settings.wine) {
      WineSession session(std::filesystem::temp_directory_path() / "glimmerfall-bench-wine");
      const Show::Options wine = UnderWine(session, settings.exe);
      wineHundred = Bursting(wine, 100, measured);
      PrintSpan("under Wine, 100 fireworks in flight", *wineHundred);
      {
        Show show(wine);
        wineSteady = Steady(show, steadyLength);
        std::printf("  under Wine, the steady show: %.1f fps, exe %.2f s + wineserver %.2f s + X "
                    "%.2f s CPU\n",
                    wineSteady->fps, wineSteady->programCpu, wineSteady->othersCpu,
                    wineSteady->serverCpu);
      }
      {
        Show show(wine);
        wineEnd = SecondsToEndAfterPresses(show, 1000, 10s, 180s);
        std::printf("  under Wine, 1,000 presses in 10 s: ended %.1f s after the last press\n",
                    *wineEnd);
      }
    }

    std::printf("\n  goal                                                  figure      verdict\n");
    const double periodGap = 1000 / twenty.fps - 1000 / one.fps;
    std::printf("  frame period at 20 within 2 ms of the period at 1     %+6.1f ms   %s\n",
                periodGap, Verdict(periodGap <= 2));
    std::printf("  >= 20 fps with 100 in flight                          %6.1f fps  %s\n",
                hundred.fps, Verdict(hundred.fps >= 20));
    std::printf("  >= 10 fps with 300 in flight                          %6.1f fps  %s\n",
                threeHundred.fps, Verdict(threeHundred.fps >= 10));
    const double worstTrips = std::max({one.roundTrips, twenty.roundTrips, hundred.roundTrips,
                                        threeHundred.roundTrips});
    std::printf("  no X round trip in a tick (most per frame, any count)  %6.2f      %s\n",
                worstTrips, Verdict(worstTrips == 0));
    std::printf("  1,000 presses: ended within 25 s of the last          %6.1f s    %s\n",
                linuxEnd, Verdict(linuxEnd <= 25));
    if (settings.peer) {
      const double ratio =
          (steady.programCpu + steady.serverCpu) / (peer.programCpu + peer.serverCpu);
      std::printf("  steady show <= 1/5 of xfireworks' CPU (both + X)       %6.2f      %s\n",
                  ratio, Verdict(ratio <= 0.2));
    }
    std::printf("  memory with 20 fireworks under 40 MB                  %6.1f MB   %s\n",
                twenty.peakKb / 1024.0, Verdict(twenty.peakKb < 40 * 1024));
    if (wineSteady) {
      const double ratio = (wineSteady->programCpu + wineSteady->othersCpu + wineSteady->serverCpu) /
                           (steady.programCpu + steady.serverCpu);
      std::printf("  under Wine, steady show >= 20 fps                     %6.1f fps  %s\n",
                  wineSteady->fps, Verdict(wineSteady->fps >= 20));
      std::printf("  under Wine, >= 20 fps with 100 in flight              %6.1f fps  %s\n",
                  wineHundred->fps, Verdict(wineHundred->fps >= 20));
      // Set by Wine's own window-position path rather than the program: a figure only.
      std::printf("  under Wine, steady show's CPU / the Linux build's     %6.2fx     reported\n",
                  ratio);
      std::printf("  under Wine, 1,000 presses ended within 60 s           %6.1f s    %s\n",
                  *wineEnd, Verdict(*wineEnd <= 60));
    }
    if (layerSteady && layerHundred) {
      const double x11 = steady.programCpu + steady.serverCpu;
      const double layers = layerSteady->programCpu + layerSteady->compositorCpu;
      std::printf("\n  the two routes                           X11 on Xvfb      layers on sway\n");
      std::printf("  steady show CPU (program + server)     %5.2f s %5.2f %%   %5.2f s %5.2f %%\n",
                  x11, 100 * x11 / steady.seconds, layers, 100 * layers / layerSteady->seconds);
      std::printf("  of which the program                   %5.2f s          %5.2f s\n",
                  steady.programCpu, layerSteady->programCpu);
      std::printf("  peak RSS in the steady show            %5.1f MB         %5.1f MB\n",
                  steady.peakKb / 1024.0, layerSteady->peakKb / 1024.0);
      std::printf("  frame rate with 100 in flight          %5.1f fps        %5.1f fps\n",
                  hundred.fps, layerHundred->fps);
      std::printf("\n  layer route's steady show <= 1.5x the X11 route's      %6.2fx     %s\n",
                  layers / x11, Verdict(layers <= 1.5 * x11));
      std::printf("  layer route's peak RSS <= 36 MB                        %6.1f MB   %s\n",
                  layerSteady->peakKb / 1024.0, Verdict(layerSteady->peakKb <= 36 * 1024));
      std::printf("  >= 24 fps with 100 in flight on sway                   %6.1f fps  %s\n",
                  layerHundred->fps, Verdict(layerHundred->fps >= 24));
    }
    if (composited) {
      std::printf("  xcompmgr at 20 beside bare: %.1f vs %.1f fps, X %.2f vs %.2f ms/frame, "
                  "xcompmgr %.2f ms/frame\n",
                  composited->fps, twenty.fps, composited->serverMs, twenty.serverMs,
                  composited->othersMs);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "display_goals: %s\n", error.what());
    return 1;
  }
  return 0;
}
