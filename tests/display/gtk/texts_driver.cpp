// The real program on the GTK backend, reading back what its menu and version box show:
// it right-presses the pad (XTest), chooses the menu's first item, closes the version box
// with OK and ends.
// Each text shown is written to standard output as "<kind>\t<text>\t<unknown glyphs>", and
// whether the pad's tooltip may show, while each is open and after.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk/common/gtk_modal_dialog.h"
#include "platform/gtk/gtk_platform.h"
#include "program/program.h"
#include "program/program_state.h"
#include "toolkit/modal_dialog.h"

namespace {

// Timers inside gtk_main drive the whole run. OpenMenu fires once, finds the pad, reports its
// tooltip, starts Poll and sends the right press. Poll then looks through the mapped toplevels on
// each tick: ReadMenu reports the menu and activates its first item, ReadBox reports the dialog
// and answers it, and the loop quits once no dialog is left. One Run on main's stack is shared by
// these callbacks, and its two flags let the menu and the box each be read once and decide the
// exit status.
struct Run {
  gtk_backend::GtkPlatform* platform;
  program::Program* program;
  GtkWidget* pad = nullptr;
  bool menuRead = false;
  bool boxRead = false;
};

int UnknownGlyphs(PangoLayout* layout) { return pango_layout_get_unknown_glyphs_count(layout); }

// Writes three fields where the other lines have two; the test's parser tells them apart by that
// count, so a tab or newline inside the text would break the line up.
void Report(const char* kind, const std::string& text, int unknown) {
  std::printf("%s\t%s\t%d\n", kind, text.c_str(), unknown);
}

void ReportToolTip(const Run& run, const char* when) {
  std::printf("tooltip-%s\t%d\n", when, gtk_widget_get_has_tooltip(run.pad) ? 1 : 0);
}

// Depth first, a widget before its children, so matches keep the container's child order. The
// caller owns the returned list but not the widgets in it.
void FindAll(GtkWidget* widget, GType type, std::vector<GtkWidget*>& found) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child; child = child->next) {
    FindAll(GTK_WIDGET(child->data), type, found);
  }
  g_list_free(children);
}

void ReadMenu(Run& run, GtkWidget* menu) {
  std::vector<GtkWidget*> items;
  FindAll(menu, GTK_TYPE_MENU_ITEM, items);
  GtkWidget* first = nullptr;
  for (GtkWidget* item : items) {
    if (GTK_IS_SEPARATOR_MENU_ITEM(item)) continue;
    if (!first) first = item;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    Report("menu", gtk_menu_item_get_label(GTK_MENU_ITEM(item)),
           UnknownGlyphs(gtk_label_get_layout(GTK_LABEL(label))));
  }
  ReportToolTip(run, "menu");
  // From here on Poll passes over the menu, even if it is still mapped at the next tick.
  run.menuRead = true;
  gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), first, TRUE);
}

// The labels as the box draws them: their texts from the drawing area's accessible name,
// their fonts from the version box's description.
void ReadBox(Run& run, GtkWidget* dialog) {
  const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
  PangoLayout* titleLayout = gtk_widget_create_pango_layout(dialog, title);
  Report("caption", title, UnknownGlyphs(titleLayout));
  g_object_unref(titleLayout);

  std::vector<GtkWidget*> areas;
  FindAll(dialog, GTK_TYPE_DRAWING_AREA, areas);
  const std::string name = atk_object_get_name(gtk_widget_get_accessible(areas.at(0)));
  program::ProgramState& state = run.program->State();
  platform::DialogLayout described =
      toolkit::ToDialogLayout(state.versionBox.Description(), state.app.Screen());
  // The accessible name must hold one line per label, in the same order. With "ab\ncd" the first
  // label takes characters 0 to 1 and start becomes 3; the second finds no newline and takes the
  // rest.
  std::size_t start = 0;
  for (platform::DialogLabel& label : described.labels) {
    const std::size_t end = name.find('\n', start);
    label.text = name.substr(start, end - start);
    start = end + 1;
    PangoLayout* layout = gtk_widget_create_pango_layout(areas[0], nullptr);
    gtk_backend::SetUpLabelLayout(layout, label);
    Report("label", label.text, UnknownGlyphs(layout));
    // Whether it fits its box: one line, no taller than the box.
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    std::printf("label-lines\t%d\n",
                height <= label.height ? pango_layout_get_line_count(layout) : 0);
    g_object_unref(layout);
  }

  std::vector<GtkWidget*> buttons;
  FindAll(dialog, GTK_TYPE_BUTTON, buttons);
  for (GtkWidget* button : buttons) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
    Report("button", gtk_button_get_label(GTK_BUTTON(button)),
           UnknownGlyphs(gtk_label_get_layout(GTK_LABEL(label))));
  }
  ReportToolTip(run, "box");
  run.boxRead = true;
  // Comes last, since handling the response may close the dialog that the collected widgets belong
  // to.
  gtk_dialog_response(GTK_DIALOG(dialog), 0);
}

gboolean Poll(gpointer data) {
  Run& run = *static_cast<Run*>(data);
  bool boxOpen = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* each = windows; each; each = each->next) {
    GtkWidget* window = GTK_WIDGET(each->data);
    // Toplevels that exist but are not shown are listed too.
    if (!gtk_widget_get_mapped(window)) continue;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    if (!run.menuRead && child && GTK_IS_MENU(child)) {
      ReadMenu(run, child);
    } else if (GTK_IS_DIALOG(window)) {
      boxOpen = true;
      if (!run.boxRead) ReadBox(run, window);
    }
  }
  g_list_free(windows);
  // The tick that reads the box has also set boxOpen, so the end comes at a later tick at the
  // earliest, when the box is really gone.
  if (!run.boxRead || boxOpen) return G_SOURCE_CONTINUE;
  ReportToolTip(run, "after");
  std::fflush(stdout);
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// A right press near the bottom of the pad's middle, where the mound is.
void RightPress(GtkWidget* pad) {
  GdkWindow* window = gtk_widget_get_window(pad);
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  x += gdk_window_get_width(window) / 2;
  // Rows count from 0: an origin at 980 and a height of 100 give 1078, the last row but one, still
  // inside the window.
  y += gdk_window_get_height(window) - 2;
  Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, 3, True, 0);
  XTestFakeButtonEvent(display, 3, False, 0);
  // Xlib buffers requests; without the flush the press could stay unsent.
  XFlush(display);
}

gboolean OpenMenu(gpointer data) {
  Run& run = *static_cast<Run*>(data);
  GList* windows = gtk_window_list_toplevels();
  for (GList* each = windows; each; each = each->next) {
    if (gtk_widget_get_tooltip_text(GTK_WIDGET(each->data))) run.pad = GTK_WIDGET(each->data);
  }
  g_list_free(windows);
  // Quitting here leaves both flags false, so main returns 1.
  if (!run.pad) {
    std::puts("no tooltip");
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  gchar* tip = gtk_widget_get_tooltip_text(run.pad);
  PangoLayout* layout = gtk_widget_create_pango_layout(run.pad, tip);
  Report("tooltip", tip, UnknownGlyphs(layout));
  g_object_unref(layout);
  g_free(tip);
  g_timeout_add(50, Poll, &run);
  RightPress(run.pad);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) return 2;
  program::Program program(*platform);
  program.Start();
  // Run points at main's locals, which stay alive until gtk_main has returned.
  Run run{platform.get(), &program};
  g_timeout_add(300, OpenMenu, &run);
  gtk_main();
  return run.menuRead && run.boxRead ? 0 : 1;
}
