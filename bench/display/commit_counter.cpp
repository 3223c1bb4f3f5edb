// Preloaded into a program under measurement on Wayland: counts the commits of each of its
// surfaces, whatever library asked for them (GDK, GTK's layer shell), in the table of the
// file named by GLIMMERFALL_COMMITS (see commit_slots.h). Every request a client sends goes
// through wl_proxy_marshal_array_flags, which libwayland-client calls through its PLT.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstdlib>
#include <cstring>

#include "commit_slots.h"

namespace {

using display_bench::CommitSlot;
using display_bench::kCommitSlots;

CommitSlot* Table() {
  static CommitSlot* table = []() -> CommitSlot* {
    const char* path = std::getenv("GLIMMERFALL_COMMITS");
    if (!path) return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return nullptr;
    void* shared = mmap(nullptr, display_bench::kCommitTableBytes, PROT_READ | PROT_WRITE,
                        MAP_SHARED, fd, 0);
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<CommitSlot*>(shared);
  }();
  return table;
}

void Count(std::uint32_t surface) {
  CommitSlot* table = Table();
  if (!table) return;
  for (std::size_t i = 0; i < kCommitSlots; ++i) {
    std::uint32_t held = table[i].surface.load(std::memory_order_relaxed);
    if (held == 0 && table[i].surface.compare_exchange_strong(held, surface)) held = surface;
    if (held == surface) {
      table[i].commits.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
}

}  // namespace

extern "C" wl_proxy* wl_proxy_marshal_array_flags(wl_proxy* proxy, std::uint32_t opcode,
                                                  const wl_interface* interface,
                                                  std::uint32_t version, std::uint32_t flags,
                                                  wl_argument* arguments) {
  using Marshal = wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t,
                                std::uint32_t, wl_argument*);
  static const auto next =
      reinterpret_cast<Marshal>(dlsym(RTLD_NEXT, "wl_proxy_marshal_array_flags"));
  if (opcode == WL_SURFACE_COMMIT && std::strcmp(wl_proxy_get_class(proxy), "wl_surface") == 0)
    Count(wl_proxy_get_id(proxy));
  return next(proxy, opcode, interface, version, flags, arguments);
}
