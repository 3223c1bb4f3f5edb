// The one rule by which every backend maps the program's logical pixels to a monitor's
// device pixels. Logical pixel x covers device pixels floor(x*s) .. floor((x+1)*s) - 1, so
// at a fractional scale each logical pixel is a sharp block of one size or the next, and a
// device pixel maps back to the one logical pixel whose block holds it.
#pragma once

#include <cstdint>

#include "platform/box_with_margin.h"

namespace platform {

class DeviceScale {
 public:
  // Scale 1.
  DeviceScale() = default;
  // numerator / denominator exactly (dpi / 96, or a compositor's 120ths), held from 1 to
  // kLargest: a logical pixel is never less than one device pixel.
  DeviceScale(std::int64_t numerator, std::int64_t denominator);
  static constexpr std::int64_t kLargest = 16;

  double Factor() const { return static_cast<double>(numerator_) / denominator_; }
  bool IsOne() const { return numerator_ == denominator_; }
  // Every logical pixel the same square block of Factor() device pixels.
  bool IsWhole() const { return denominator_ == 1; }

  // The first device pixel of logical pixel x: floor(x*s). A length from 0 is the same.
  int ToDevice(int logical) const {
    return IsWhole() ? logical * static_cast<int>(numerator_) : FractionalToDevice(logical);
  }
  // The logical pixel whose block holds device pixel d.
  int ToLogical(int device) const {
    return IsOne() ? device : FractionalToLogical(device);
  }
  // The logical pixels wholly inside `device` device pixels from 0: a screen's logical size.
  int LogicalLength(int device) const { return ToLogical(device); }
  // A logical box's device pixels, and the logical pixels a device box touches.
  Box ToDevice(const Box& logical) const;
  Box CoveringLogical(const Box& device) const;

  bool operator==(const DeviceScale& other) const {
    return numerator_ * other.denominator_ == other.numerator_ * denominator_;
  }

 private:
  int FractionalToDevice(int logical) const;
  int FractionalToLogical(int device) const;

  std::int64_t numerator_ = 1;
  std::int64_t denominator_ = 1;
};

}  // namespace platform
