// The five burst colours and the uniform pick among them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/gdi.h"
#include "toolkit/random_source.h"

namespace fireworks {

// Red lands in the low byte, so Rgb(255, 90, 128) is 0x805AFF.
constexpr gdi::COLORREF Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return gdi::COLORREF{red} | gdi::COLORREF{green} << 8 | gdi::COLORREF{blue} << 16;
}

inline constexpr gdi::COLORREF kWhite = Rgb(255, 255, 255);

inline constexpr std::array<gdi::COLORREF, 5> kBurstPalette = {
    Rgb(255, 90, 128), Rgb(0, 255, 255), Rgb(0, 255, 0), Rgb(255, 0, 0), Rgb(255, 0, 255),
};

// Next() has to stay within 0 and below 1: 0.99 gives index 4, the last colour, while 1 would
// index past the end.
inline gdi::COLORREF PickBurstColour(toolkit::RandomSource& random) {
  return kBurstPalette[static_cast<std::size_t>(std::floor(random.Next() * 5))];
}

}  // namespace fireworks
