/*
 * Creates the zero-filled file that the preloaded counter maps and writes, and reads its counts
 * through a read-only mapping. Construct it before the program starts: the counter opens the path
 * without creating it, and tries only once.
 */
#include "commit_table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace display_bench {

CommitTable::CommitTable(std::string path) : path_(std::move(path)) {
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot make the commit table " + path_);
  // A new file's pages read as zeros: every slot free.
  if (ftruncate(fd, kCommitTableBytes) != 0) {
    close(fd);
    throw std::runtime_error("cannot size the commit table " + path_);
  }
  void* shared = mmap(nullptr, kCommitTableBytes, PROT_READ, MAP_SHARED, fd, 0);
  // The mapping outlives the descriptor, so closing here serves both outcomes.
  close(fd);
  if (shared == MAP_FAILED) throw std::runtime_error("cannot map the commit table " + path_);
  table_ = static_cast<const CommitSlot*>(shared);
}

CommitTable::~CommitTable() {
  munmap(const_cast<CommitSlot*>(table_), kCommitTableBytes);
  unlink(path_.c_str());
}

std::map<std::uint32_t, std::uint32_t> CommitTable::Counts() const {
  std::map<std::uint32_t, std::uint32_t> counts;
  for (std::size_t i = 0; i < kCommitSlots; ++i) {
    const std::uint32_t surface = table_[i].surface.load(std::memory_order_relaxed);
    // Slots fill from the front and are never freed, so the first free one ends the table.
    if (surface == 0) break;
    // May read 0 for a slot just claimed, since the counter stores the id before adding the
    // commit.
    counts[surface] = table_[i].commits.load(std::memory_order_relaxed);
  }
  return counts;
}

}  // namespace display_bench
