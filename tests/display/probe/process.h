// A child process started for a test: its environment, its exit status, its output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace display_probe {

class Process {
 public:
  // Starts argv[0] (a path, or a name looked up in PATH) with this process's environment
  // changed by `environment`: "NAME=value" sets a variable, "NAME" alone removes it.
  // Standard output and standard error both go to a temporary file (see Output).
  // Throws std::runtime_error when the process cannot be started.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  // Kills the process if it still runs and reaps it.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status once the process has ended within the timeout: the code it exited
  // with, or 128 + the signal that killed it. Nothing while it still runs.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Signal(int signal);
  // SIGKILL, then reaps it.
  void Kill();
  // Everything the process wrote to standard output and standard error so far.
  std::string Output() const;
  // Waits out the span; true when none of the process's threads was woken during it.
  bool SleepsThrough(std::chrono::milliseconds span) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string outputPath_;
};

}  // namespace display_probe
