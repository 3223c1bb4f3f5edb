// What the test's own Wayland clients share: a colour from the command line, a widget
// painted in it, and the line that tells the test the client is on screen.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace test_client {

// RRGGBB in hexadecimal; false when the text is anything else.
bool ParseColour(const char* text, std::uint32_t* colour);
// Paints the whole widget in the colour, always.
void PaintIn(GtkWidget* widget, std::uint32_t colour);
// Prints "mapped" and flushes it.
void SayMapped();

}  // namespace test_client
