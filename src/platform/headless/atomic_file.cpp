#include "platform/headless/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/image_file_error.h"

namespace headless {

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), temporaryPath_(path_ + ".part") {}

AtomicFile::~AtomicFile() {
  if (!committed_) std::remove(temporaryPath_.c_str());
}

void AtomicFile::Commit() {
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    throw ImageFileError("cannot write " + path_ + ": " + std::strerror(errno));
  }
  committed_ = true;
}

}  // namespace headless
