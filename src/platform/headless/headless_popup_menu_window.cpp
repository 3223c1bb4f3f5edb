/*
 * Turns menu items into rows, sizes the menu to its widest caption, places it by the pointer and
 * paints it, all in the constructor. Rows, choosable flags and items share one index, so ItemAt
 * answers with a position in the caller's list, separators counted.
 */
#include "platform/headless/headless_popup_menu_window.h"

#include <algorithm>

#include "platform/headless/desktop_colours.h"

namespace headless {
namespace {

constexpr int kTextHeight = 12;
constexpr int kTextLeft = 28;
constexpr int kTextRightMargin = 24;
constexpr int kMinimumWidth = 120;

bool IsSeparator(const platform::MenuItem& item) { return item.caption == "-"; }

// Where a system puts a popup: at the pointer, or flipped to the other side of it where it
// would leave the screen, and never off the top-left corner.
int Place(int pointer, int size, int screen) {
  // On a screen 1920 wide, a menu of 150 stays at a pointer of 1700 but flips to 1650 for one at
  // 1800.
  int start = pointer + size > screen ? pointer - size : pointer;
  // Zero is applied last, so a menu larger than the screen keeps its start visible and overruns
  // the far edge.
  return std::max(0, std::min(start, screen - size));
}

}  // namespace

PopupMenuWindow::PopupMenuWindow(const std::vector<platform::MenuItem>& items, int pointerX,
                                 int pointerY, int screenWidth, int screenHeight) {
  int width = kMinimumWidth;
  int y = kBorder;
  for (const auto& item : items) {
    bool separator = IsSeparator(item);
    int height = separator ? kSeparatorHeight : kItemHeight;
    // The width stays 0 until every caption has been measured.
    rows_.push_back({kBorder, y, 0, height});
    choosable_.push_back(!separator);
    y += height;
    if (!separator) {
      // Ten narrow characters take 70 pixels, which makes 128 with the margins and borders, just
      // above the minimum.
      width = std::max(width, kTextLeft + TextBoxesWidth(item.caption, kTextHeight) +
                                  kTextRightMargin + 2 * kBorder);
    }
  }
  int height = y + kBorder;
  for (auto& row : rows_) row.width = width - 2 * kBorder;
  bounds_ = {Place(pointerX, width, screenWidth), Place(pointerY, height, screenHeight), width,
             height};

  pixels_ = Image(width, height, colours::kFace);
  FrameRect(pixels_, {0, 0, width, height}, 1, colours::kMenuBorder);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PixelRect& row = rows_[i];
    if (!choosable_[i]) {
      FillRect(pixels_, {row.x + 2, row.y + row.height / 2, row.width - 4, 1}, colours::kSeparator);
    } else {
      int textTop = row.y + (row.height - kTextHeight) / 2;
      DrawTextBoxes(pixels_, row.x + kTextLeft, textTop, items[i].caption, kTextHeight,
                    colours::kText, row);
    }
  }
}

int PopupMenuWindow::ItemAt(int clientX, int clientY) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Rows do not overlap, so the first match settles the answer, even for a separator.
    if (rows_[i].Contains(clientX, clientY)) return choosable_[i] ? static_cast<int>(i) : -1;
  }
  return -1;
}

}  // namespace headless
