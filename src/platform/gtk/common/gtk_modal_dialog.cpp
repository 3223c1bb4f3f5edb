#include "platform/gtk/common/gtk_modal_dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/gtk/common/cairo_colour.h"
#include "platform/gtk/common/minimise_refusal.h"
#include "platform/gtk/common/pixbuf.h"

namespace gtk_backend {

namespace {

// Labels, lines and images are drawn, not made widgets: a widget grows to what its theme
// wants, but the description's rectangles are exact and clip what they hold.
struct ClientArea {
  const platform::DialogLayout* layout;
  double scale;
  std::vector<GdkPixbuf*> images;  // null where a picture is malformed

  ~ClientArea() {
    for (GdkPixbuf* image : images) {
      if (image) g_object_unref(image);
    }
  }
};

struct ButtonResponse {
  GtkDialog* dialog;
  int index;
};

void OnButtonClicked(GtkButton*, gpointer data) {
  const auto* response = static_cast<ButtonResponse*>(data);
  gtk_dialog_response(response->dialog, response->index);
}

// The screen changed under the open box: it goes where a fresh opening would put it,
// centred on the primary monitor's work area, so it is never left off the new screen.
void CentreOnNewScreen(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  int width = 0;
  int height = 0;
  gtk_window_get_size(window, &width, &height);
  gtk_window_move(window, area.x + (area.width - width) / 2,
                  area.y + (area.height - height) / 2);
}

// GtkDialog binds Escape to "close"; stopping it keeps the box open.
void OnCloseKey(GtkDialog* dialog, gpointer) { g_signal_stop_emission_by_name(dialog, "close"); }

void SetSourceColour(cairo_t* cr, std::uint32_t colour, const GdkRGBA& text) {
  if (colour == platform::kSystemTextColour) {
    gdk_cairo_set_source_rgba(cr, &text);
  } else {
    SetSourceColorref(cr, colour);
  }
}

void DrawLine(cairo_t* cr, const platform::DialogLine& line, const GdkRGBA& text) {
  // A pen of width w covers the w pixels from the given point down and to the right.
  const int width = std::max(line.width, 1);
  const double offset = width / 2.0;
  SetSourceColour(cr, line.colour, text);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, line.x1 + offset, line.y1 + offset);
  cairo_line_to(cr, line.x2 + offset, line.y2 + offset);
  cairo_stroke(cr);
}

void DrawLabel(GtkWidget* area, cairo_t* cr, const platform::DialogLabel& label,
               const GdkRGBA& text) {
  // Points at 96 dpi, as the description measures them; the drawing's own scale makes them
  // the desktop's size.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoContext* context = pango_layout_get_context(layout);
  pango_cairo_context_set_resolution(context, 96);
  pango_cairo_context_set_font_options(context,
                                       gdk_screen_get_font_options(gtk_widget_get_screen(area)));
  pango_layout_context_changed(layout);
  SetUpLabelLayout(layout, label);

  cairo_save(cr);
  cairo_rectangle(cr, label.x, label.y, label.width, label.height);
  cairo_clip(cr);
  gdk_cairo_set_source_rgba(cr, &text);
  cairo_move_to(cr, label.x, label.y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

// What a screen reader reads of the texts drawn on the area.
void NameAfterLabels(GtkWidget* area, const platform::DialogLayout& layout) {
  std::string name;
  for (const auto& label : layout.labels) name += (name.empty() ? "" : "\n") + label.text;
  atk_object_set_name(gtk_widget_get_accessible(area), name.c_str());
}

gboolean DrawClientArea(GtkWidget* area, cairo_t* cr, gpointer data) {
  const auto& client = *static_cast<ClientArea*>(data);
  const platform::DialogLayout& layout = *client.layout;
  GdkRGBA text{};
  gtk_style_context_get_color(gtk_widget_get_style_context(area), GTK_STATE_FLAG_NORMAL, &text);
  cairo_scale(cr, client.scale, client.scale);
  for (const auto& line : layout.lines) DrawLine(cr, line, text);
  for (std::size_t i = 0; i < layout.images.size(); ++i) {
    if (!client.images[i]) continue;
    gdk_cairo_set_source_pixbuf(cr, client.images[i], layout.images[i].x, layout.images[i].y);
    // Each picture pixel a block of the scale, as the rest of the program is drawn.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  for (const auto& label : layout.labels) DrawLabel(area, cr, label, text);
  return FALSE;
}

// The theme's buttons are taller than a Windows dialog's; the given size wins.
void LetButtonShrink(GtkWidget* button) {
  static GtkCssProvider* const provider = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { min-height: 0; min-width: 0; padding: 0 4px; }",
                                    -1, nullptr);
    return css;
  }();
  gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

void SetUpLabelLayout(PangoLayout* layout, const platform::DialogLabel& label) {
  pango_layout_set_text(layout, label.text.c_str(), -1);
  PangoFontDescription* font = pango_font_description_new();
  if (!label.font.name.empty()) pango_font_description_set_family(font, label.font.name.c_str());
  pango_font_description_set_size(font,
                                  static_cast<gint>(std::lround(label.font.points * PANGO_SCALE)));
  pango_font_description_set_weight(font, static_cast<PangoWeight>(label.font.weight));
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // Left-aligned in a fixed box: long text wraps at words, what does not fit is cut off.
  pango_layout_set_width(layout, std::max(label.width, 0) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
}

int RunModalDialog(const platform::DialogLayout& layout, double scale,
                   ScreenChangeHandler& onScreenChange, DialogStacking* stacking) {
  const auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
  GtkWidget* widget = gtk_dialog_new();
  GtkDialog* dialog = GTK_DIALOG(widget);
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, layout.caption.c_str());
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  // The parent is an unmapped window of the program's own, not the pad: window managers
  // manage a dialog's parent, and an unmanaged one (the pad is override-redirect) crashes
  // some (Weston) and lets others minimise the box. Transient for a window never shown,
  // the box is a dialog of the program, in no window's shadow.
  GtkWidget* leader = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(leader);
  gtk_window_set_transient_for(window, GTK_WINDOW(leader));
  // Above other programs' windows too: a modal box that slipped behind one would leave
  // the pad dead to every press with nothing in sight to close.
  gtk_window_set_keep_above(window, TRUE);
  // Motif hints, set before the first map so the window manager has them from the start.
  gtk_widget_realize(widget);
  GdkWindow* frame = gtk_widget_get_window(widget);
  gdk_window_set_functions(frame, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
  gdk_window_set_decorations(
      frame, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
  if (layout.icon) {
    if (GdkPixbuf* icon =
            PixbufFromPixels(layout.icon->width, layout.icon->height, layout.icon->pixels)) {
      gtk_window_set_icon(window, icon);
      g_object_unref(icon);
    }
  }
  g_signal_connect(widget, "close", G_CALLBACK(OnCloseKey), nullptr);

  // The client area is the fixed container alone: no border, no action area.
  GtkWidget* content = gtk_dialog_get_content_area(dialog);
  gtk_container_set_border_width(GTK_CONTAINER(widget), 0);
  gtk_container_set_border_width(GTK_CONTAINER(content), 0);
  gtk_box_set_spacing(GTK_BOX(content), 0);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  // The action area sits in a box of its own, which keeps a margin even when empty.
  gtk_widget_hide(gtk_widget_get_parent(gtk_dialog_get_action_area(dialog)));
  G_GNUC_END_IGNORE_DEPRECATIONS
  GtkWidget* fixed = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(content), fixed, TRUE, TRUE, 0);

  ClientArea client{&layout, scale, {}};
  for (const auto& image : layout.images) {
    client.images.push_back(PixbufFromPixels(image.width, image.height, image.pixels));
  }
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, scaled(layout.clientWidth), scaled(layout.clientHeight));
  gtk_fixed_put(GTK_FIXED(fixed), area, 0, 0);
  g_signal_connect(area, "draw", G_CALLBACK(DrawClientArea), &client);
  NameAfterLabels(area, layout);

  std::vector<ButtonResponse> responses;
  responses.reserve(layout.buttons.size());
  GtkWidget* focused = nullptr;
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const auto& button = layout.buttons[i];
    GtkWidget* push = gtk_button_new_with_label(button.caption.c_str());
    LetButtonShrink(push);
    responses.push_back({dialog, static_cast<int>(i)});
    g_signal_connect(push, "clicked", G_CALLBACK(OnButtonClicked), &responses.back());
    gtk_widget_set_size_request(push, scaled(std::max(button.width, 0)),
                                scaled(std::max(button.height, 0)));
    gtk_fixed_put(GTK_FIXED(fixed), push, scaled(button.x), scaled(button.y));
    if (button.isDefault) {
      gtk_widget_set_can_default(push, TRUE);
      gtk_window_set_default(window, push);
    }
    // GTK's Enter presses the focused button: the default one has the focus, else the
    // first in tab order, as when a Windows dialog opens.
    if (!focused || button.isDefault) focused = push;
  }

  gtk_widget_show_all(fixed);
  if (focused) gtk_window_set_focus(window, focused);
  // Shown and given the focus here: with no window manager nobody else would focus it,
  // and Enter must reach the default button.
  int response = -1;
  if (stacking) stacking->Opening(window);
  {
    MinimiseRefusal refusal(window);
    gtk_widget_show(widget);
    gtk_window_present(window);
    const ScreenChangeWatch recentring(onScreenChange, [window] { CentreOnNewScreen(window); });
    response = gtk_dialog_run(dialog);
  }
  if (stacking) stacking->Closed();
  gtk_widget_destroy(widget);
  gtk_widget_destroy(leader);
  return response >= 0 ? response : -1;
}

}  // namespace gtk_backend
