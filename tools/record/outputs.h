// The recorder's output files: all made before the show, all put in place together after.
#pragma once

#include <memory>

#include "options.h"
#include "platform/headless/atomic_file.h"

namespace record {

class Outputs {
 public:
  // Makes the temporary file of every destination the options name, so one that cannot
  // be written is refused before the show. Throws OutputFileError with the reason.
  explicit Outputs(const Options& options);
  // Removes whatever was not committed, also on the stop signals.
  ~Outputs();
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  headless::AtomicFile* Picture() const { return picture_.get(); }
  headless::AtomicFile* Trace() const { return trace_.get(); }

  // Finishes every file, then moves each into place, with the stop signals held meanwhile
  // so an interruption cannot leave one output new and another missing. Throws
  // OutputFileError before anything is moved when a file cannot be finished.
  void CommitAll();

 private:
  std::unique_ptr<headless::AtomicFile> picture_;
  std::unique_ptr<headless::AtomicFile> trace_;
};

}  // namespace record
