// Reading text off a screenshot well enough to tell rendered glyphs from empty boxes: a
// font without the glyphs draws every character as the same box, real glyphs differ.
#pragma once

#include <vector>

#include "x_client.h"

namespace wine_test {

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

}  // namespace wine_test
