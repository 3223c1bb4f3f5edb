/*
 * Lays out a modal dialog and paints it once into an image of its own, then tells which part of it
 * a press hits. The constructor works out the rectangles first, because the drawing steps and
 * HitAt read them. All but bounds_ are in window pixels, counted from the frame's outer corner, so
 * the layout's client positions are shifted by client_ before use.
 */
#include "platform/headless/headless_dialog_window.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/desktop_colours.h"

namespace headless {
namespace {

constexpr int kCaptionTextHeight = 12;
constexpr int kButtonTextHeight = 12;

// At 96 dpi the default 9 points give 12 pixels; the floor of 1 keeps a tiny size from losing all
// height.
int PixelHeight(float points) { return std::max(1, static_cast<int>(std::lround(points * 96 / 72))); }

// The marker is tested first because it stands for no COLORREF and must not go through the
// conversion.
std::uint32_t LineColour(std::uint32_t colour) {
  return colour == platform::kSystemTextColour ? colours::kSystemText : gdi::RgbFromColorref(colour);
}

}  // namespace

DialogWindow::DialogWindow(const platform::DialogLayout& layout, int screenWidth, int screenHeight) {
  int width = std::max(0, layout.clientWidth) + 2 * kFrame;
  int height = std::max(0, layout.clientHeight) + kTitleBarHeight + 2 * kFrame;
  // A client area of 300 by 100 makes a window of 306 by 129, placed at (807, 475) on a 1920 by
  // 1080 screen.
  bounds_ = {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
  client_ = {kFrame, kFrame + kTitleBarHeight, std::max(0, layout.clientWidth),
             std::max(0, layout.clientHeight)};
  closeBox_ = {width - kFrame - 2 - kCloseBoxWidth, kFrame + (kTitleBarHeight - kCloseBoxHeight) / 2,
               kCloseBoxWidth, kCloseBoxHeight};
  // Keeps the layout's order, so HitAt's result is also the layout's button index. Of several
  // buttons marked default, the first wins.
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const auto& button = layout.buttons[i];
    buttons_.push_back({client_.x + button.x, client_.y + button.y, button.width, button.height});
    if (button.isDefault && defaultButton_ == kNoButton) defaultButton_ = static_cast<int>(i);
  }
  pixels_ = Image(width, height, colours::kFace);
  DrawFrame(layout.caption);
  DrawClientArea(layout);
}

void DialogWindow::DrawFrame(const std::string& caption) {
  PixelRect whole{0, 0, bounds_.width, bounds_.height};
  FrameRect(pixels_, whole, kFrame, colours::kWindowFrame);
  FrameRect(pixels_, whole, 1, colours::kWindowOutline);
  PixelRect title{kFrame, kFrame, bounds_.width - 2 * kFrame, kTitleBarHeight};
  FillRect(pixels_, title, colours::kTitleBar);
  // The clip ends 4 pixels before the close box, which cuts a long caption there.
  DrawTextBoxes(pixels_, title.x + 6, title.y + (kTitleBarHeight - kCaptionTextHeight) / 2, caption,
                kCaptionTextHeight, colours::kTitleText,
                {title.x, title.y, closeBox_.x - title.x - 4, title.height});
  FillRect(pixels_, closeBox_, colours::kCloseBox);
  FrameRect(pixels_, closeBox_, 1, colours::kWindowOutline);
  // In the 21 by 17 box the cross gets a size of 9, starting 6 pixels from the left and 4 from the
  // top.
  int size = std::min(closeBox_.width, closeBox_.height) - 8;
  int left = closeBox_.x + (closeBox_.width - size) / 2;
  int top = closeBox_.y + (closeBox_.height - size) / 2;
  DrawLine(pixels_, left, top, left + size - 1, top + size - 1, 2, colours::kSystemText, closeBox_);
  DrawLine(pixels_, left + size - 1, top, left, top + size - 1, 2, colours::kSystemText, closeBox_);
}

void DialogWindow::DrawClientArea(const platform::DialogLayout& layout) {
  // Drawing order is stacking order: labels cover images, lines cover both, and buttons come last.
  for (const auto& image : layout.images) {
    DrawPixels(pixels_, {client_.x + image.x, client_.y + image.y, image.width, image.height},
               image.pixels, client_);
  }
  for (const auto& label : layout.labels) {
    PixelRect box{client_.x + label.x, client_.y + label.y, label.width, label.height};
    DrawTextBoxes(pixels_, box.x, box.y, label.text, PixelHeight(label.font.points), colours::kText,
                  Intersect(box, client_));
  }
  for (const auto& line : layout.lines) {
    DrawLine(pixels_, client_.x + line.x1, client_.y + line.y1, client_.x + line.x2,
             client_.y + line.y2, line.width, LineColour(line.colour), client_);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const PixelRect& box = buttons_[i];
    FillRect(pixels_, box, colours::kButtonFace);
    bool isDefault = static_cast<int>(i) == defaultButton_;
    FrameRect(pixels_, box, isDefault ? 2 : 1,
              isDefault ? colours::kDefaultButtonBorder : colours::kButtonBorder);
    const std::string& caption = layout.buttons[i].caption;
    // A caption wider than its button starts left of the box, and the clip trims both ends.
    int textWidth = TextBoxesWidth(caption, kButtonTextHeight);
    DrawTextBoxes(pixels_, box.x + (box.width - textWidth) / 2,
                  box.y + (box.height - kButtonTextHeight) / 2, caption, kButtonTextHeight,
                  colours::kText, box);
  }
}

int DialogWindow::HitAt(int windowX, int windowY) const {
  if (closeBox_.Contains(windowX, windowY)) return kCloseBoxHit;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // The part of a button that reaches outside the client area takes no press.
    if (buttons_[i].Contains(windowX, windowY) && client_.Contains(windowX, windowY)) {
      return static_cast<int>(i);
    }
  }
  return kNoButton;
}

}  // namespace headless
