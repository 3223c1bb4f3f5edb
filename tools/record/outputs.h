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

  // The file each kind of output is written into, the first the options name; none when
  // they name no file of that kind. The others of its kind get copies of it.
  headless::AtomicFile* Gif() const { return First(gifs_); }
  headless::AtomicFile* Png() const { return First(pngs_); }
  headless::AtomicFile* Trace() const { return First(traces_); }

  // Copies each kind's file into the others of its kind, finishes every file, then puts
  // all of them in place or none, with the stop signals held meanwhile so an interruption
  // cannot leave one output new and another missing. Throws OutputFileError, and then
  // every destination is as it was.
  void CommitAll();

 private:
  using Files = std::vector<std::unique_ptr<headless::AtomicFile>>;
  static headless::AtomicFile* First(const Files& files) {
    return files.empty() ? nullptr : files.front().get();
  }

  Files gifs_;
  Files pngs_;
  Files traces_;
};

}  // namespace record
