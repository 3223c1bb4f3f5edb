/*
 * Parses a colour argument, carries it to a GTK draw handler as the signal's user data, and
 * reports readiness on standard output.
 */
#include "test_client.h"

#include <cstdio>
#include <cstdlib>

namespace test_client {

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer colour) {
  const std::uint32_t rgb = GPOINTER_TO_UINT(colour);
  cairo_set_source_rgb(cairo, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_paint(cairo);
  // TRUE ends the signal here, so the widget's default drawing cannot cover the colour.
  return TRUE;
}

}  // namespace

bool ParseColour(const char* text, std::uint32_t* colour) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 16);
  // Rejects text without digits, trailing characters and values over six hex digits.
  if (end == text || *end != '\0' || value > 0xFFFFFF) return false;
  *colour = static_cast<std::uint32_t>(value);
  return true;
}

void PaintIn(GtkWidget* widget, std::uint32_t colour) {
  gtk_widget_set_app_paintable(widget, TRUE);
  g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), GUINT_TO_POINTER(colour));
}

void SayMapped() {
  std::printf("mapped\n");
  std::fflush(stdout);
}

}  // namespace test_client
