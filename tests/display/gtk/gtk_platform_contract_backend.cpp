// The platform contract's backend on GTK over X11: the process's one GtkPlatform on an Xvfb
// of its own, read back by the probe on a connection of its own: the pixels X shows, and
// presses and keys through XTest. The desktop is a witness window below the platform's,
// and the loop's wakes are the polls of GLib's main context.
// The contract's gtest first: X's headers define names such as None as macros.
#include "platform_contract/platform_contract.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/gtk/gtk_platform.h"
#include "wait.h"
#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace platform_contract {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr int kScreenWidth = 640, kScreenHeight = 480;

// GTK connects once a process: the server and the platform serve every test of it, and
// each test leaves nothing of its own behind. Made at the first test, so that listing the
// tests starts no server.
struct Session {
  Session() {
    setenv("DISPLAY", server.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("GDK_SCALE");
    setenv("NO_AT_BRIDGE", "1", 1);
    platform = gtk_backend::GtkPlatform::Open(&argc, &argvPointer);
  }

  display_probe::Xvfb server{kScreenWidth, kScreenHeight};
  display_probe::XClient x{server.Name()};
  int argc = 1;
  char name[32] = "gtk_platform_contract_tests";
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

class GtkBackend : public Backend {
 public:
  GtkBackend() : session_(TheSession()) {
    if (!session_.platform) throw std::runtime_error("GTK did not connect to " + session_.server.Name());
  }

  platform::Platform& Platform() override { return *session_.platform; }
  // What X shows once it has handled everything the platform sent and GTK has drawn what
  // that asked for: the pixel, once it stays the same for a few frames.
  std::uint32_t SeenAt(int x, int y) override {
    std::uint32_t seen = 0;
    int same = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(2); same < 3 && Clock::now() < end;) {
      Settle();
      const std::uint32_t now = session_.x.Grab(x, y, 1, 1).At(0, 0);
      same = now == seen ? same + 1 : 0;
      seen = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen;
  }
  void Press(int x, int y) override {
    Settle();
    session_.x.Click(x, y, 1);
  }
  void PressKey(const std::string& key) override { session_.x.PressKey(key); }
  int DesktopPresses() override { return static_cast<int>(desktop_.Presses().size()); }
  bool RunUntil(const std::function<bool()>& condition) override {
    const auto end = Clock::now() + kGiveUp;
    while (!condition()) {
      if (Clock::now() > end) return false;
      Settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // The polls of a loop that runs until a timeout of its own ends it, that last one aside.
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

 private:
  // Everything the platform has to do is done and X has handled what it sent.
  void Settle() {
    Platform().ProcessPendingEvents();
    gdk_display_sync(gdk_display_get_default());
    Platform().ProcessPendingEvents();
  }

  Session& session_;
  display_probe::WitnessWindow desktop_{session_.x, 0, 0, kScreenWidth, kScreenHeight,
                                        kDesktopRgb};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<GtkBackend>(); }

}  // namespace platform_contract
