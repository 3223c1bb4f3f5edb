// The screen as the toolkit reports it: sizes in twips, the twips-per-pixel factors, and
// the derived work-area height and conversions.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace toolkit {

// The pixels above a bottom taskbar: SM_CYFULLSCREEN + SM_CYCAPTION, or the work area
// where that sum would reach below the screen.
std::int32_t WorkAreaPixels(const platform::ScreenMetrics& metrics);

class Screen {
 public:
  explicit Screen(platform::Platform& platform) : platform_(platform) {}

  float Width();   // twips
  float Height();  // twips
  float TwipsPerPixelX();
  float TwipsPerPixelY();

  // Height in twips of the screen above a bottom taskbar.
  std::int32_t WorkAreaHeight();
  // Where the work area ends, from the top of the screen: what rises from above a bottom
  // taskbar starts here, below any top panel too.
  std::int32_t WorkAreaBottom();
  std::int32_t PixelsToTwipsX(double pixels);
  std::int32_t PixelsToTwipsY(double pixels);

  // The pixel a position in twips falls in: twips \ twipsPerPixel, integer division over
  // rounded operands, as every pixel offset of a region or a picture is taken.
  static std::int32_t TwipsToPixelOffset(double twips, float twipsPerPixel);
  // A length in twips as whole pixels, rounded to nearest, as a surface or window is sized.
  static std::int32_t TwipsToPixelSize(float twips, float twipsPerPixel);

 private:
  platform::Platform& platform_;
};

}  // namespace toolkit
