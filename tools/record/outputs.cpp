/*
 * Makes, commits and drops the output files with the stop signals held, and updates the signal
 * handler's list of temporary paths in the same stretch, so that a signal does not act between the
 * two.
 */
#include "outputs.h"

#include <string>
#include <vector>

#include "stop_signals.h"

namespace record {

Outputs::Outputs(const Options& options) {
  HeldStopSignals held;
  if (!options.out.empty()) picture_ = std::make_unique<headless::AtomicFile>(options.out);
  if (!options.trace.empty()) trace_ = std::make_unique<headless::AtomicFile>(options.trace);
  std::vector<std::string> temporary;
  for (const auto* file : {picture_.get(), trace_.get()}) {
    if (file) temporary.push_back(file->TemporaryPath());
  }
  RemoveOnStopSignal(temporary);
}

Outputs::~Outputs() {
  HeldStopSignals held;
  RemoveOnStopSignal({});
  // Reset here because members are otherwise destroyed after held has gone.
  picture_.reset();
  trace_.reset();
}

void Outputs::CommitAll() {
  HeldStopSignals held;
  for (auto* file : {picture_.get(), trace_.get()}) {
    if (file) file->Finish();
  }
  for (auto* file : {picture_.get(), trace_.get()}) {
    if (file) file->Commit();
  }
  RemoveOnStopSignal({});
}

}  // namespace record
