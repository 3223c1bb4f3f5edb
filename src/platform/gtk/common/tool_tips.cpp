/*
 * Remembers each window's text, so tooltips can be switched off and on or put on a remade widget.
 * The list holds plain pointers, so a window must be forgotten before it is destroyed.
 */
#include "platform/gtk/common/tool_tips.h"

#include <algorithm>

namespace gtk_backend {

void ToolTips::Set(GtkPlatformWindow& window, const std::string& text) {
  // The old entry goes first, so a window is listed once at most.
  Forget(window);
  if (text.empty()) {
    gtk_widget_set_tooltip_text(GTK_WIDGET(window.OwnSurfaceWindow()), nullptr);
    return;
  }
  Apply(window, text);
  windows_.emplace_back(&window, text);
}

void ToolTips::Forget(const GtkPlatformWindow& window) {
  std::erase_if(windows_, [&](const auto& entry) { return entry.first == &window; });
}

void ToolTips::Reapply() {
  for (const auto& [window, text] : windows_) Apply(*window, text);
}

void ToolTips::Apply(GtkPlatformWindow& window, const std::string& text) const {
  GtkWidget* widget = GTK_WIDGET(window.OwnSurfaceWindow());
  gtk_widget_set_tooltip_text(widget, text.c_str());
  // Setting a text turns the tooltip on by itself, so the hold is applied after it.
  gtk_widget_set_has_tooltip(widget, !Held());
}

void ToolTips::Enable(bool on) {
  for (const auto& [window, text] : windows_) {
    gtk_widget_set_has_tooltip(GTK_WIDGET(window->OwnSurfaceWindow()), on);
  }
}

}  // namespace gtk_backend
