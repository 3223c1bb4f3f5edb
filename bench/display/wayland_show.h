// The program on a private headless sway (pixman renderer, no Xwayland) over a full-screen
// window standing for the desktop, drawing on the compositor's layer shell, with the commits
// of each of its surfaces counted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "commit_table.h"
#include "process.h"
#include "sway_session.h"

namespace display_bench {

class WaylandShow {
 public:
  // Returns once the launch pad is on screen. Throws std::runtime_error when it is not.
  explicit WaylandShow(const std::string& program);
  ~WaylandShow();
  WaylandShow(const WaylandShow&) = delete;
  WaylandShow& operator=(const WaylandShow&) = delete;

  pid_t ProgramPid() const { return program_->Pid(); }
  pid_t CompositorPid() const { return session_.CompositorPid(); }
  // A left press on the mound, at the i-th of n places spread along it.
  void Press(int i, int n);
  // Empty while the program runs; else how it ended and what it wrote.
  std::string Ended();
  // Commits so far by surface id.
  std::map<std::uint32_t, std::uint32_t> Commits() const { return commits_->Counts(); }

 private:
  display_probe::SwaySession session_;
  std::unique_ptr<display_probe::Process> desktop_;
  std::unique_ptr<CommitTable> commits_;
  std::unique_ptr<display_probe::Process> program_;
};

}  // namespace display_bench
