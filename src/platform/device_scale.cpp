/*
 * Maps coordinates between logical and device pixels with exact integer fractions, so no
 * floating-point rounding can shift a block edge. The constructor settles a reduced ratio, and
 * both directions round down through one floor division.
 */
#include "platform/device_scale.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

// C++ division truncates toward zero; -1 / 4 must give -1 here, so pixels left of or above the
// origin follow the same rule.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

}  // namespace

DeviceScale::DeviceScale(std::int64_t numerator, std::int64_t denominator) {
  // A non-positive part leaves the ratio at 1/1.
  if (numerator <= 0 || denominator <= 0) return;
  numerator = std::clamp(numerator, denominator, kLargest * denominator);
  // Reducing makes 192/96 into 2/1, which IsWhole() needs to see a denominator of 1.
  const std::int64_t common = std::gcd(numerator, denominator);
  numerator_ = numerator / common;
  denominator_ = denominator / common;
}

int DeviceScale::FractionalToDevice(int logical) const {
  return static_cast<int>(FloorDivide(logical * numerator_, denominator_));
}

// The largest x with floor(x*s) <= d, that is x*s < d + 1.
int DeviceScale::FractionalToLogical(int device) const {
  return static_cast<int>(FloorDivide((device + std::int64_t{1}) * denominator_ - 1, numerator_));
}

Box DeviceScale::ToDevice(const Box& logical) const {
  return {ToDevice(logical.left), ToDevice(logical.top), ToDevice(logical.right),
          ToDevice(logical.bottom)};
}

// Right and bottom are exclusive, so the last pixel inside is mapped and one added: at 5/4, right
// 4 gives ToLogical(3) + 1 = 4, while ToLogical(4) is 3.
Box DeviceScale::CoveringLogical(const Box& device) const {
  if (device.Empty()) return {};
  return {ToLogical(device.left), ToLogical(device.top), ToLogical(device.right - 1) + 1,
          ToLogical(device.bottom - 1) + 1};
}

}  // namespace platform
