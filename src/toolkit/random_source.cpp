#include "toolkit/random_source.h"

#include <cstring>

namespace toolkit {
namespace {

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

double RandomSource::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return static_cast<double>(Mix(state_) >> 11) * 0x1.0p-53;
}

void RandomSource::Reseed(double clockSeconds) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &clockSeconds, sizeof bits);
  // Mixed in, not assigned: two re-seeds at the same instant still differ.
  state_ = Mix(state_ + Mix(bits));
}

}  // namespace toolkit
