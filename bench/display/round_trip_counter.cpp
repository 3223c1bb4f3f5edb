// Preloaded into a program under measurement: counts its X round trips, every wait for a
// reply from the server, whether Xlib, GDK or cairo asked. The count lives in the file
// named by GLIMMERFALL_ROUND_TRIPS (8 bytes, shared), which the benchmark reads at will.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t>* Counter() {
  static std::atomic<std::uint64_t>* counter = [] () -> std::atomic<std::uint64_t>* {
    const char* path = std::getenv("GLIMMERFALL_ROUND_TRIPS");
    if (!path) return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return nullptr;
    void* shared = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(shared);
  }();
  return counter;
}

void Count() {
  if (auto* counter = Counter()) counter->fetch_add(1, std::memory_order_relaxed);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  static const auto next = Next<void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**)>(
      "xcb_wait_for_reply");
  Count();
  return next(c, request, e);
}

void* xcb_wait_for_reply64(xcb_connection_t* c, std::uint64_t request, xcb_generic_error_t** e) {
  static const auto next =
      Next<void* (*)(xcb_connection_t*, std::uint64_t, xcb_generic_error_t**)>(
          "xcb_wait_for_reply64");
  Count();
  return next(c, request, e);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  static const auto next =
      Next<xcb_generic_error_t* (*)(xcb_connection_t*, xcb_void_cookie_t)>("xcb_request_check");
  Count();
  return next(c, cookie);
}

}  // extern "C"
