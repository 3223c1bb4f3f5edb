/*
 * Remembers which windows have a tooltip text, so that Enable can switch them all at once.
 */
#include "platform/gtk/tool_tips.h"

#include <algorithm>

namespace gtk_backend {

void ToolTips::Set(GtkWindow* window, const std::string& text) {
  GtkWidget* widget = GTK_WIDGET(window);
  Forget(window);
  if (text.empty()) {
    gtk_widget_set_tooltip_text(widget, nullptr);
    return;
  }
  gtk_widget_set_tooltip_text(widget, text.c_str());
  // Setting a text also turns the tooltip on, which must not happen during a Hold.
  gtk_widget_set_has_tooltip(widget, !Held());
  windows_.push_back(widget);
}

void ToolTips::Forget(GtkWindow* window) {
  std::erase(windows_, GTK_WIDGET(window));
}

void ToolTips::Enable(bool on) {
  for (GtkWidget* widget : windows_) gtk_widget_set_has_tooltip(widget, on);
}

}  // namespace gtk_backend
