// A read of a buffer twice the size of the core's own (level 2) cache: what a tick touched
// before is then left only in the cache the cores share, as when the rest of a program's
// frame has run since.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <vector>

namespace bench_support {

class CacheSweep {
 public:
  CacheSweep() : buffer_(2 * CoreCacheBytes(), 1) {}

  void Run() {
    unsigned sum = 0;
    for (std::size_t i = 0; i < buffer_.size(); i += kLineBytes) sum += buffer_[i];
    sink_ = sum;
  }

 private:
  static constexpr std::size_t kLineBytes = 64;

  static std::size_t CoreCacheBytes() {
    const long bytes = sysconf(_SC_LEVEL2_CACHE_SIZE);
    return bytes > 0 ? static_cast<std::size_t>(bytes) : std::size_t{2} << 20;
  }

  std::vector<unsigned char> buffer_;
  volatile unsigned sink_ = 0;  // keeps the reads
};

}  // namespace bench_support
