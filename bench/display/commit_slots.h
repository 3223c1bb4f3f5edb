// The table a preloaded counter keeps in a shared file: how many times the program has
// committed each of its Wayland surfaces, one slot per surface id, the first free slot
// taken for a new id. An id the client gives again to a new surface keeps counting on.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace display_bench {

struct CommitSlot {
  std::atomic<std::uint32_t> surface;  // 0 while free
  std::atomic<std::uint32_t> commits;
};

inline constexpr std::size_t kCommitSlots = 4096;
inline constexpr std::size_t kCommitTableBytes = kCommitSlots * sizeof(CommitSlot);

}  // namespace display_bench
