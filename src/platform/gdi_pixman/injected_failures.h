// Calls numbered first to first + count - 1, counted from the moment it is armed, fail.
#pragma once

#include <cstdint>

namespace gdi_pixman {

class InjectedFailures {
 public:
  void Arm(int first, int count) {
    calls_ = 0;
    first_ = first;
    count_ = count > 0 ? count : 0;
  }
  // Counts one call; true when that call is to fail.
  bool FailsNext() {
    if (count_ == 0) return false;
    ++calls_;
    return calls_ >= first_ && calls_ < std::int64_t{first_} + count_;
  }

 private:
  std::int64_t calls_ = 0;
  int first_ = 0;
  int count_ = 0;
};

}  // namespace gdi_pixman
