// The screen as the toolkit reports it: sizes in twips, the twips-per-pixel factors, and
// the derived work-area height and conversions.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace toolkit {

class Screen {
 public:
  explicit Screen(platform::Platform& platform) : platform_(platform) {}

  float Width();   // twips
  float Height();  // twips
  float TwipsPerPixelX();
  float TwipsPerPixelY();

  // Height in twips of the screen above a bottom taskbar.
  std::int32_t WorkAreaHeight();
  std::int32_t PixelsToTwipsX(double pixels);
  std::int32_t PixelsToTwipsY(double pixels);

 private:
  platform::Platform& platform_;
};

}  // namespace toolkit
