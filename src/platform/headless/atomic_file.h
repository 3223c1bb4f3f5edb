// A file written under a temporary name in its destination's folder and moved into place
// only when committed, so a failed or interrupted write never leaves a half-written file at
// the real path.
#pragma once

#include <string>
#include <vector>

namespace headless {

class AtomicFile {
 public:
  // Creates the temporary file at once, under a fresh name that no one else uses and never
  // through a link planted in its place, so a destination that cannot be written (a
  // missing or read-only folder, a folder at the path) is refused before any work is done.
  // Throws OutputFileError with the path and the reason.
  explicit AtomicFile(std::string path);
  ~AtomicFile();  // removes the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& TemporaryPath() const { return temporaryPath_; }
  // Open for reading and writing until Finish.
  int Descriptor() const { return descriptor_; }

  // Appends everything written so far into the source, which is not yet finished.
  void CopyFrom(const AtomicFile& source);

  // Closes the temporary file, making sure everything written reached it.
  void Finish();
  // Finishes, then moves the temporary file to the path.
  void Commit();
  // Throws OutputFileError: "cannot write 'PATH': REASON".
  [[noreturn]] void Fail(const std::string& reason) const;
  // Fails with the reason a write failed with (an errno value); a file that reached the
  // process's file-size limit says so, with the limit.
  [[noreturn]] void FailWriting(int error) const;

 private:
  friend void CommitTogether(const std::vector<AtomicFile*>& files);

  std::string path_;
  std::string temporaryPath_;
  int descriptor_ = -1;
  bool committed_ = false;
};

// Finishes every file, then puts all of them in place or none: a file already at a path is
// kept aside until every move has succeeded, and put back when one fails. Throws
// OutputFileError, naming the file that failed.
void CommitTogether(const std::vector<AtomicFile*>& files);

}  // namespace headless
