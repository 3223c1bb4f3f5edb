/*
 * Reads the platform's metrics again on each query instead of keeping a copy, then scales pixels
 * to twips. The two static conversions need no platform, since the caller hands them the factor.
 */
#include "toolkit/screen.h"

#include "toolkit/numeric.h"

namespace toolkit {

float Screen::Width() {
  const auto metrics = platform_.Screen();
  return static_cast<float>(metrics.width) * metrics.twipsPerPixelX;
}

float Screen::Height() {
  const auto metrics = platform_.Screen();
  return static_cast<float>(metrics.height) * metrics.twipsPerPixelY;
}

float Screen::TwipsPerPixelX() { return platform_.Screen().twipsPerPixelX; }

float Screen::TwipsPerPixelY() { return platform_.Screen().twipsPerPixelY; }

// With cyFullScreen 1017, cyCaption 23 and height 1080 the sum 1040 is returned; with 1080 and 23
// the sum 1103 exceeds 1080, so workAreaHeight is used.
std::int32_t WorkAreaPixels(const platform::ScreenMetrics& metrics) {
  const std::int32_t pixels = metrics.cyFullScreen + metrics.cyCaption;
  // Some systems (Wine among them) report a sum taller than the screen; a launch pad
  // placed from it would sit off the screen.
  return pixels > metrics.height ? metrics.workAreaHeight : pixels;
}

std::int32_t Screen::WorkAreaHeight() {
  const auto metrics = platform_.Screen();
  return RoundToInt32(static_cast<double>(metrics.twipsPerPixelY) *
                      static_cast<double>(WorkAreaPixels(metrics)));
}

std::int32_t Screen::WorkAreaBottom() {
  const auto metrics = platform_.Screen();
  // The top is added in pixels before scaling, so rounding happens once: top 32, 1048 pixels and
  // 15 twips per pixel give 16200.
  return RoundToInt32(static_cast<double>(metrics.twipsPerPixelY) *
                      static_cast<double>(metrics.workAreaTop + WorkAreaPixels(metrics)));
}

std::int32_t Screen::PixelsToTwipsX(double pixels) {
  return RoundToInt32(pixels * static_cast<double>(TwipsPerPixelX()));
}

std::int32_t Screen::PixelsToTwipsY(double pixels) {
  return RoundToInt32(pixels * static_cast<double>(TwipsPerPixelY()));
}

std::int32_t Screen::TwipsToPixelOffset(double twips, float twipsPerPixel) {
  return IntDiv(twips, twipsPerPixel);
}

std::int32_t Screen::TwipsToPixelSize(float twips, float twipsPerPixel) {
  return RoundToInt32(twips / twipsPerPixel);
}

}  // namespace toolkit
