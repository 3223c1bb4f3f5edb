// The C library's allocation functions replaced by counting ones that hand over to glibc's
// own, so every library in the process is counted. Linked into benchmarks only.
#include "counting_allocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// These are glibc's own entry points. Calling them rather than std::malloc keeps the replacements
// below from calling themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Both counters are constant-initialised, so they are ready for allocations made by static
// constructors before main.
std::atomic<std::int64_t> heapCount{0};
std::atomic<std::int64_t> newCount{0};

// Relaxed order is enough: the counter guards no other memory, and only its total matters.
void Count() { heapCount.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
  Count();
  return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  Count();
  void* pointer = __libc_memalign(alignment, size);
  // Failure is reported through the return value, and *result is left untouched.
  if (pointer == nullptr) return ENOMEM;
  *result = pointer;
  return 0;
}

// Frees are not counted, so the figures are allocation calls made, not blocks still held.
void free(void* pointer) { __libc_free(pointer); }

}  // extern "C"

// The request goes through the malloc above, so one new adds one to each counter. Size 0 becomes
// 1, so a null pointer can only mean failure.
void* operator new(std::size_t size) {
  newCount.fetch_add(1, std::memory_order_relaxed);
  if (void* pointer = std::malloc(size == 0 ? 1 : size)) return pointer;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }

namespace bench_support {

// The two loads are separate, so another thread may allocate between them.
Allocations AllocationsSoFar() {
  return {heapCount.load(std::memory_order_relaxed), newCount.load(std::memory_order_relaxed)};
}

}  // namespace bench_support
