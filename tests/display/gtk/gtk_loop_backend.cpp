/*
 * Drives GTK's loop from the test's thread: waits alternate Settle with short sleeps until a pixel
 * or condition holds or a deadline passes.
 */
#include "gtk_loop_backend.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <stdexcept>
#include <thread>

#include "platform/headless/headless_desktop.h"

namespace platform_contract {
namespace {

using Clock = std::chrono::steady_clock;

// At namespace scope because a GPollFunc gets no user data.
GPollFunc systemPoll = nullptr;
int polls = 0;

gint CountingPoll(GPollFD* fds, guint count, gint timeoutMs) {
  ++polls;
  return systemPoll(fds, count, timeoutMs);
}

}  // namespace

std::unique_ptr<gtk_backend::GtkPlatform> OpenGtkPlatform() {
  // Static, so the pointers given to Open outlive this call.
  static int argc = 1;
  static char name[] = "platform_contract_tests";
  static char* argv[] = {name, nullptr};
  static char** arguments = argv;
  return gtk_backend::GtkPlatform::Open(&argc, &arguments);
}

// A null platform throws before the reference is bound.
GtkLoopBackend::GtkLoopBackend(gtk_backend::GtkPlatform* platform)
    : platform_(platform ? *platform : throw std::runtime_error("GTK did not connect")) {}

std::uint32_t GtkLoopBackend::SeenAt(int x, int y) {
  std::uint32_t seen = 0;
  int same = 0;
  // Nonzero reads A, B, B, B take same through 0, 0, 1, 2 and end the loop. After three seconds
  // the last read is returned, settled or not.
  for (const auto end = Clock::now() + std::chrono::seconds(3); same < 2 && Clock::now() < end;) {
    Settle();
    const std::uint32_t now = ReadPixel(x, y);
    same = now == seen ? same + 1 : 0;
    seen = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return seen;
}

bool GtkLoopBackend::RunUntil(const std::function<bool()>& condition) {
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (Clock::now() > end) return false;
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int GtkLoopBackend::RunCountingWakes(std::chrono::milliseconds time) {
  // Work already pending is done first, so it adds no polls to the count.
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
  // The poll that the quitting timeout ends is taken off: an idle loop polls once and gives 0.
  return polls - 1;
}

std::shared_ptr<void> GtkLoopBackend::OtherObjectsMadeCurrent() {
  return std::make_shared<headless::HeadlessDesktop>();
}

void GtkLoopBackend::Settle() {
  platform_.ProcessPendingEvents();
  // The sync waits until the server has handled the requests sent; the second pass then handles
  // events those requests caused.
  gdk_display_sync(gdk_display_get_default());
  platform_.ProcessPendingEvents();
}

}  // namespace platform_contract
