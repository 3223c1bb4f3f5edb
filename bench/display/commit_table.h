// The benchmark's side of the commit counter (commit_counter.cpp): the shared file, made
// empty for one program, and what it has counted so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "commit_slots.h"

namespace display_bench {

class CommitTable {
 public:
  // Made at the path, empty.
  explicit CommitTable(std::string path);
  ~CommitTable();
  CommitTable(const CommitTable&) = delete;
  CommitTable& operator=(const CommitTable&) = delete;

  const std::string& Path() const { return path_; }
  // Commits so far by surface id.
  std::map<std::uint32_t, std::uint32_t> Counts() const;

 private:
  std::string path_;
  const CommitSlot* table_ = nullptr;
};

}  // namespace display_bench
