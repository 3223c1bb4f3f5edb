#include "platform/headless/pixel_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace headless {
namespace {

PixelRect Whole(const Image& image) { return {0, 0, image.width, image.height}; }

// The code points of a UTF-8 text; a stray byte counts as one character.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> result;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits give the length, and the mask below strips them. For C3 A9 the
    // length is 2, the lead leaves 3, and the second byte's six bits complete U+00E9.
    int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The size test ends a sequence cut off by the end of the text, which still yields one
    // character.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    result.push_back(code);
    i += length;
  }
  return result;
}

bool IsWide(char32_t code) { return code >= 0x1100; }

// At height 12 a narrow character takes 7 pixels and a wide one 12, including the one-pixel gap
// that DrawTextBoxes leaves.
int Advance(char32_t code, int pixelHeight) {
  return IsWide(code) ? pixelHeight : (pixelHeight + 1) / 2 + 1;
}

}  // namespace

PixelRect Intersect(PixelRect a, PixelRect b) {
  int left = std::max(a.x, b.x);
  int top = std::max(a.y, b.y);
  int right = std::min(a.x + a.width, b.x + b.width);
  int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a zero size, never a negative one.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void FillRect(Image& image, PixelRect rect, std::uint32_t rgb) {
  PixelRect r = Intersect(rect, Whole(image));
  for (int y = r.y; y < r.y + r.height; ++y) {
    std::fill_n(&image.At(r.x, y), r.width, rgb);
  }
}

void FrameRect(Image& image, PixelRect rect, int thickness, std::uint32_t rgb) {
  // Caps the thickness just past the middle, so a thick frame fills a small rectangle without
  // spilling out: a side of 5 allows at most 3.
  int t = std::min({thickness, rect.width / 2 + 1, rect.height / 2 + 1});
  FillRect(image, {rect.x, rect.y, rect.width, t}, rgb);
  FillRect(image, {rect.x, rect.y + rect.height - t, rect.width, t}, rgb);
  FillRect(image, {rect.x, rect.y, t, rect.height}, rgb);
  FillRect(image, {rect.x + rect.width - t, rect.y, t, rect.height}, rgb);
}

void DrawLine(Image& image, int x1, int y1, int x2, int y2, int width, std::uint32_t rgb,
              PixelRect clip) {
  clip = Intersect(clip, Whole(image));
  int pen = std::max(1, width);
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  // A long horizontal or vertical line is one rectangle; the general case steps along it.
  if (dy == 0 || dx == 0) {
    // Both end points are included and dy is held negative: from x 0 to 9 with a pen of 2, the
    // rectangle is 11 by 2.
    PixelRect line{std::min(x1, x2), std::min(y1, y2), dx + pen, -dy + pen};
    PixelRect r = Intersect(line, clip);
    FillRect(image, r, rgb);
    return;
  }
  for (int x = x1, y = y1;;) {
    FillRect(image, Intersect({x, y, pen, pen}, clip), rgb);
    if (x == x2 && y == y2) break;
    // Taken once, so both tests see the same error and one pass may step diagonally. From (0,0) to
    // (4,2) the pen visits (1,1), (2,1) and (3,2) on its way.
    int twice = 2 * error;
    if (twice >= dy) { error += dy; x += sx; }
    if (twice <= dx) { error += dx; y += sy; }
  }
}

void DrawPixels(Image& image, PixelRect at, const std::vector<std::uint32_t>& pixels,
                PixelRect clip) {
  // Too few pixels draw nothing, since the rows below are read unchecked.
  if (pixels.size() < static_cast<std::size_t>(at.width) * std::max(0, at.height)) return;
  PixelRect r = Intersect(Intersect(at, clip), Whole(image));
  for (int y = r.y; y < r.y + r.height; ++y) {
    // Source positions count from the uncut rectangle, so cropping does not shift the picture:
    // with at.x at -5, copying starts at column 5.
    const std::uint32_t* row = &pixels[static_cast<std::size_t>(y - at.y) * at.width];
    std::copy_n(row + (r.x - at.x), r.width, &image.At(r.x, y));
  }
}

void DrawTextBoxes(Image& image, int x, int y, const std::string& utf8, int pixelHeight,
                   std::uint32_t rgb, PixelRect clip) {
  // Boxes fill the lower two thirds of the line: at height 12 they are 8 tall and start 4 down.
  int boxHeight = std::max(1, pixelHeight * 2 / 3);
  int top = y + (pixelHeight - boxHeight);
  for (char32_t code : CodePoints(utf8)) {
    int advance = Advance(code, pixelHeight);
    if (code != U' ') {
      FillRect(image, Intersect({x, top, advance - 1, boxHeight}, clip), rgb);
    }
    x += advance;
  }
}

// Has to share Advance with DrawTextBoxes, or centred captions and menu widths would no longer
// match what is drawn.
int TextBoxesWidth(const std::string& utf8, int pixelHeight) {
  int width = 0;
  for (char32_t code : CodePoints(utf8)) width += Advance(code, pixelHeight);
  return width;
}

}  // namespace headless
