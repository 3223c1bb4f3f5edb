// Counts every heap allocation the process makes: the C library's (pixman and the rest)
// and, among them, C++ operator new.
#pragma once

#include <cstdint>

namespace bench_support {

struct Allocations {
  std::int64_t heap = 0;     // malloc, calloc, realloc and the aligned forms
  std::int64_t cppNew = 0;   // of those, made by operator new
};

// Allocations made since the process started.
Allocations AllocationsSoFar();

}  // namespace bench_support
