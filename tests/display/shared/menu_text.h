// Reading text off a screenshot well enough to tell rendered glyphs from empty boxes: a
// font without the glyphs draws every character as the same box, real glyphs differ.
#pragma once

#include <vector>

#include "x_client.h"

namespace display_test {

struct TextLine {
  int top = 0, bottom = 0;      // rows with dark pixels, bottom exclusive
  int left = 0, right = 0;      // columns with dark pixels, right exclusive
  int pieces = 0;               // runs of columns with dark pixels
  int distinctPieces = 0;       // of those, how many differ in their pixels
  int CentreY() const { return (top + bottom) / 2; }
};

// The lines of dark text inside the image, top to bottom, ignoring `margin` pixels along
// every edge (a menu's frame).
std::vector<TextLine> DarkTextLines(const display_probe::Image& image, int margin);

// The open menu's lines of item text, read with the pointer moved to (awayX, awayY), off
// the menu, so that no item is highlighted; waits a little for two lines.
std::vector<TextLine> MenuLines(display_probe::XClient& x, const display_probe::WindowInfo& menu,
                                int awayX, int awayY);

}  // namespace display_test
