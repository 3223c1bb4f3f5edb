// The signals that end the recorder early (SIGINT, SIGTERM, SIGHUP, SIGQUIT): each removes
// the temporary files it was given, then ends the process as the signal would have.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace record {

// Replaces any list given before. At most two paths: the picture and the trace.
void RemoveOnStopSignal(const std::vector<std::string>& paths);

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
