// A file written under a temporary name and moved into place only once complete, so a
// failed write never leaves a half-written file at the real path.
#pragma once

#include <string>

namespace headless {

class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();  // removes the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::string& TemporaryPath() const { return temporaryPath_; }
  // Moves the temporary file to the real path; throws ImageFileError on failure.
  void Commit();

 private:
  std::string path_;
  std::string temporaryPath_;
  bool committed_ = false;
};

}  // namespace headless
