// The recorder's output files: all made before the show, all put in place together after.
#pragma once

#include <memory>
#include <vector>

#include "options.h"
#include "platform/headless/atomic_file.h"

namespace record {

class Outputs {
 public:
  // Makes the temporary file of every destination the options name, so one that cannot
  // be written, or one named twice, is refused before the show. Throws OutputFileError
  // with the reason.
  explicit Outputs(const Options& options);
  // Removes whatever was not committed, also on the stop signals.
  ~Outputs();
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  // In the order the options name them.
  const std::vector<std::unique_ptr<headless::AtomicFile>>& Pictures() const { return pictures_; }
  const std::vector<std::unique_ptr<headless::AtomicFile>>& Traces() const { return traces_; }

  // Finishes every file, then puts all of them in place or none, with the stop signals
  // held meanwhile so an interruption cannot leave one output new and another missing.
  // Throws OutputFileError, and then every destination is as it was.
  void CommitAll();

 private:
  std::vector<headless::AtomicFile*> All() const;

  std::vector<std::unique_ptr<headless::AtomicFile>> pictures_;
  std::vector<std::unique_ptr<headless::AtomicFile>> traces_;
};

}  // namespace record
