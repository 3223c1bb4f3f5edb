// Four borderless windows of the GTK backend on X11, shown in turn, each overlapping the one
// before: "lower", "upper" and "topmost" show only their colour inside their region,
// "picture" shows its back buffer. Every press is written to standard output as
// "<name> <button> <x> <y>" in the window's client pixels, and "ready" once all are shown.
// Each SIGUSR1 takes the next step: hide "upper", show it again, hide every window.
#include <glib-unix.h>

#include <csignal>
#include <cstdio>

#include "platform/gdi.h"
#include "platform/gtk/gtk_platform.h"

namespace {

class Reporter : public platform::WindowListener {
 public:
  explicit Reporter(const char* name) : name_(name) {}
  void OnMousePress(int button, int x, int y) override {
    std::printf("%s %d %d %d\n", name_, button, x, y);
    std::fflush(stdout);
  }
  void OnCloseRequest() override {}

 private:
  const char* name_;
};

struct Rectangle {
  int left, top, right, bottom;
};

// A window at (x, y) of width x height shaped by two rectangles.
gdi::HWND MakeWindow(platform::Platform& platform, Reporter& reporter, const char* name, int x,
                     int y, int width, int height, Rectangle first, Rectangle second) {
  const gdi::HWND window = platform.CreateWindow(&reporter);
  platform.SetWindowName(window, name);
  platform.SetBounds(window, x, y, width, height);
  const gdi::HRGN shape = gdi::CreateRectRgn(first.left, first.top, first.right, first.bottom);
  const gdi::HRGN more = gdi::CreateRectRgn(second.left, second.top, second.right, second.bottom);
  gdi::CombineRgn(shape, shape, more, gdi::RGN_OR);
  gdi::DeleteObject(more);
  gdi::SetWindowRgn(window, shape, 1);
  return window;
}

struct Show {
  platform::Platform* platform;
  gdi::HWND windows[4];
  int step = 0;
};

gboolean NextStep(gpointer data) {
  auto& show = *static_cast<Show*>(data);
  platform::Platform& platform = *show.platform;
  const gdi::HWND upper = show.windows[2];
  switch (show.step++) {
    case 0:
      platform.SetVisible(upper, false);
      break;
    case 1:
      platform.SetVisible(upper, true);
      break;
    default:
      for (const gdi::HWND window : show.windows) platform.SetVisible(window, false);
      break;
  }
  platform.ProcessPendingEvents();
  std::printf("step %d\n", show.step);
  std::fflush(stdout);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) return 2;
  Reporter lowerReporter("lower"), pictureReporter("picture"), upperReporter("upper"),
      topmostReporter("topmost");
  Show show{platform.get(), {}};
  // Red (COLORREF 0x00BBGGRR), blue, green, yellow.
  show.windows[0] = MakeWindow(*platform, lowerReporter, "lower", 100, 100, 400, 300,
                               {0, 0, 200, 200}, {300, 0, 400, 50});
  platform->SetBackground(show.windows[0], 0x0000FF);
  show.windows[1] = MakeWindow(*platform, pictureReporter, "picture", 200, 200, 200, 200,
                               {0, 0, 150, 150}, {0, 0, 1, 1});
  const gdi::HDC picture = gdi::CreateSurface(200, 200);
  gdi::FillSurface(picture, 0xFF0000);
  platform->SetBackBuffer(show.windows[1], picture);
  show.windows[2] = MakeWindow(*platform, upperReporter, "upper", 250, 250, 300, 300,
                               {0, 0, 200, 200}, {0, 250, 50, 300});
  platform->SetBackground(show.windows[2], 0x00FF00);
  show.windows[3] = MakeWindow(*platform, topmostReporter, "topmost", 420, 420, 100, 100,
                               {0, 0, 60, 60}, {0, 0, 1, 1});
  platform->SetBackground(show.windows[3], 0x00FFFF);
  for (const gdi::HWND window : show.windows) platform->SetVisible(window, true);
  platform->ProcessPendingEvents();
  std::printf("ready\n");
  std::fflush(stdout);
  g_unix_signal_add(SIGUSR1, NextStep, &show);
  platform->Run();
  return 0;
}
