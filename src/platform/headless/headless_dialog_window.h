// The look and hit-testing of a modal dialog: a framed window with a title bar and a close
// box, centred on the screen, its client area drawn from the dialog's description.
#pragma once

#include "platform/headless/image.h"
#include "platform/headless/pixel_canvas.h"
#include "platform/platform.h"

namespace headless {

class DialogWindow {
 public:
  static constexpr int kFrame = 3;
  static constexpr int kTitleBarHeight = platform::kCaptionHeight;
  static constexpr int kCloseBoxWidth = 21;
  static constexpr int kCloseBoxHeight = 17;

  DialogWindow(const platform::DialogLayout& layout, int screenWidth, int screenHeight);

  PixelRect Bounds() const { return bounds_; }  // screen pixels, frame included
  PixelRect ClientArea() const { return client_; }  // window pixels
  const Image& Pixels() const { return pixels_; }

  static constexpr int kNoButton = -2;
  static constexpr int kCloseBoxHit = -1;
  // What a press at the window pixel hits: a button's index, kCloseBoxHit or kNoButton.
  int HitAt(int windowX, int windowY) const;
  // The index of the default button, or kNoButton.
  int DefaultButton() const { return defaultButton_; }

 private:
  void DrawFrame(const std::string& caption);
  void DrawClientArea(const platform::DialogLayout& layout);

  PixelRect bounds_;
  PixelRect client_;
  PixelRect closeBox_;
  std::vector<PixelRect> buttons_;  // window pixels
  int defaultButton_ = kNoButton;
  Image pixels_;
};

}  // namespace headless
