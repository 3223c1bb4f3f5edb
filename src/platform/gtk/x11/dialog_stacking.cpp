#include "platform/gtk/x11/dialog_stacking.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

#include "platform/gtk/x11/x_window_setup.h"

namespace gtk_backend {

namespace {

// The child of the root that holds the window: the manager's frame, or the window itself.
Window TopLevelOf(Display* display, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
}

// The first window keeps its place; the others go below it, in their order.
void StackBelow(Display* display, Window first, const std::vector<Window>& below) {
  std::vector<Window> windows{first};
  windows.insert(windows.end(), below.begin(), below.end());
  XRestackWindows(display, windows.data(), static_cast<int>(windows.size()));
}

}  // namespace

ProgramBelowDialog::ProgramBelowDialog(std::function<std::vector<::Window>()> shown)
    : shown_(std::move(shown)) {}

void ProgramBelowDialog::Opening(GtkWindow* dialog) {
  dialog_ = dialog;
  moved_.clear();
  g_signal_connect(dialog, "map-event", G_CALLBACK(OnDialogMapped), this);
}

void ProgramBelowDialog::Closed() {
  g_signal_handlers_disconnect_by_data(dialog_, this);
  if (moved_.empty()) return;
  GdkDisplay* gdkDisplay = gtk_widget_get_display(GTK_WIDGET(dialog_));
  Display* display = gdk_x11_display_get_xdisplay(gdkDisplay);
  // The window above, or one of the program's, may have gone meanwhile; then the windows
  // stay where they are.
  gdk_x11_display_error_trap_push(gdkDisplay);
  if (above_ != None) {
    StackBelow(display, above_, moved_);
  } else {
    XRaiseWindow(display, moved_.front());
    StackBelow(display, moved_.front(), {moved_.begin() + 1, moved_.end()});
  }
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
}

gboolean ProgramBelowDialog::OnDialogMapped(GtkWidget*, GdkEvent*, gpointer self) {
  auto& stacking = *static_cast<ProgramBelowDialog*>(self);
  if (!stacking.moved_.empty()) return FALSE;
  const std::vector<Window> shown = stacking.shown_();
  if (shown.empty()) return FALSE;
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(stacking.dialog_));
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window frame = TopLevelOf(display, GDK_WINDOW_XID(window));
  if (frame == None) return FALSE;
  const std::vector<Window> order = RootStackingOrder(display);
  std::vector<Window> ours;
  for (auto child = order.rbegin(); child != order.rend(); ++child) {
    if (std::find(shown.begin(), shown.end(), *child) != shown.end()) ours.push_back(*child);
  }
  if (ours.empty()) return FALSE;
  const auto top = std::find(order.begin(), order.end(), ours.front());
  stacking.above_ = top + 1 == order.end() ? None : *(top + 1);
  if (stacking.above_ == frame) return FALSE;  // already right below it
  StackBelow(display, frame, ours);
  stacking.moved_ = std::move(ours);
  return FALSE;
}

}  // namespace gtk_backend
