// The platform contract's backend on GTK over a Wayland layer shell: the process's one
// GtkPlatform on a headless sway of its own, seen through grim screenshots and pressed
// through the virtual pointer. The desktop is a native Wayland window of the test's own
// that fills the output and records its presses; the loop's wakes are the polls of GLib's
// main context.
#include "platform_contract/platform_contract.h"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/gtk/gtk_platform.h"
#include "sway_session.h"
#include "wait.h"

namespace platform_contract {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);

// GTK connects once a process: the session and the platform serve every test of it.
struct Session {
  Session() {
    desktop = sway.Start(PRESS_RECORDER_PATH, {"406080"});
    if (!display_probe::WaitUntil(
            [&] { return desktop->Output().find("mapped\n") != std::string::npos; },
            std::chrono::seconds(10))) {
      throw std::runtime_error("the desktop window did not map: " + desktop->Output());
    }
    for (const std::string& variable : sway.ClientEnvironment()) {
      const std::size_t equals = variable.find('=');
      if (equals == std::string::npos) {
        unsetenv(variable.c_str());
      } else {
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
      }
    }
    platform = gtk_backend::GtkPlatform::Open(&argc, &argvPointer);
  }

  display_probe::SwaySession sway{640, 480, VIRTUAL_POINTER_PATH};
  std::unique_ptr<display_probe::Process> desktop;
  int argc = 1;
  char name[32] = "wayland_contract_tests";
  char* argv[2] = {name, nullptr};
  char** argvPointer = argv;
  std::unique_ptr<gtk_backend::GtkPlatform> platform;
};

Session& TheSession() {
  static Session session;
  return session;
}

GPollFunc systemPoll = nullptr;
int polls = 0;

gint CountingPoll(GPollFD* fds, guint count, gint timeoutMs) {
  ++polls;
  return systemPoll(fds, count, timeoutMs);
}

class WaylandBackend : public Backend {
 public:
  WaylandBackend() : session_(TheSession()) {
    if (!session_.platform) throw std::runtime_error("GTK did not connect to sway");
  }

  platform::Platform& Platform() override { return *session_.platform; }
  // What the compositor shows once the platform has handled what it was asked and two
  // screenshots agree.
  std::uint32_t SeenAt(int x, int y) override {
    std::uint32_t seen = 0;
    int same = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(3); same < 2 && Clock::now() < end;) {
      Settle();
      const std::uint32_t now = session_.sway.Screenshot().At(x, y);
      same = now == seen ? same + 1 : 0;
      seen = now;
    }
    return seen;
  }
  void Press(int x, int y) override {
    Settle();
    session_.sway.Press(x, y);
  }
  // The session has no keyboard.
  void PressKey(const std::string&) override {}
  int DesktopPresses() override {
    std::istringstream lines(session_.desktop->Output());
    int presses = 0;
    for (std::string line; std::getline(lines, line);) presses += line.rfind("press ", 0) == 0;
    return presses;
  }
  bool RunUntil(const std::function<bool()>& condition) override {
    const auto end = Clock::now() + kGiveUp;
    while (!condition()) {
      if (Clock::now() > end) return false;
      Settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  int RunCountingWakes(std::chrono::milliseconds time) override {
    Settle();
    GMainContext* context = g_main_context_default();
    systemPoll = g_main_context_get_poll_func(context);
    polls = 0;
    g_main_context_set_poll_func(context, CountingPoll);
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    g_timeout_add(
        static_cast<guint>(time.count()),
        [](gpointer run) {
          g_main_loop_quit(static_cast<GMainLoop*>(run));
          return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    g_main_context_set_poll_func(context, systemPoll);
    return polls - 1;
  }
  std::string DifferenceIn(const std::string& testCase) override {
    if (testCase.starts_with("ModalLoopContract.")) return "The test's sway has no keyboard.";
    if (testCase.starts_with("StackingContract.") ||
        testCase == "PressContract.PressesThroughAHoleAndBesideAShapeReachWhatIsBelow") {
      return "On sway's layer shell a window shown later shows and takes presses below those "
             "shown before it, and the protocol has no request that restacks the surfaces of "
             "one layer.";
    }
    return {};
  }

 private:
  void Settle() {
    Platform().ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Platform().ProcessPendingEvents();
  }

  Session& session_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<WaylandBackend>(); }

}  // namespace platform_contract
