// The signals that would end the recorder (every one whose default action ends a process
// and that can be caught): each removes the temporary files it was given, then ends the
// process as the signal would have.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace record {

// Replaces any list given before.
void RemoveOnStopSignal(const std::vector<std::string>& paths);

// A write beyond the file-size limit then fails with EFBIG, which is reported like a full
// disk, instead of ending the process with SIGXFSZ.
void FailWritesBeyondTheFileSizeLimit();

// Holds the stop signals back while alive; one that arrived meanwhile acts once the
// signal mask before is restored.
class HeldStopSignals {
 public:
  HeldStopSignals();
  ~HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace record
