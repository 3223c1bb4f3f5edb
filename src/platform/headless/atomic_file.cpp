/*
 * Creates a uniquely named temporary file beside the destination, lends out its descriptor for
 * writing, and renames it over the destination on commit. The constructor either leaves an open
 * descriptor or throws. Commit calls Finish first, so the rename only follows a successful close,
 * and the destructor unlinks whatever was not committed.
 */
#include "platform/headless/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/headless/output_file_error.h"
#include "platform/headless/quoted_text.h"

namespace headless {
namespace {

constexpr int kNameAttempts = 100;

std::string RandomSuffix(std::mt19937_64& random) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  // sizeof counts the closing zero of the string, so one is taken off to keep it out of the names.
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  struct stat existing {};
  if (path_.empty() || path_.back() == '/' ||
      (::lstat(path_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))) {
    Fail("it is a folder");
  }
  // Beside the destination, so the final rename never crosses file systems.
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ ::getpid());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporaryPath_ = path_ + "." + RandomSuffix(random) + ".part";
    // O_EXCL refuses any name that exists, a planted link included.
    descriptor_ = ::open(temporaryPath_.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) return;
    // Only a taken name is worth another try; any other error ends the search.
    if (errno != EEXIST) break;
  }
  // Saved first, because later calls may change errno.
  const int reason = errno;
  temporaryPath_.clear();
  Fail(std::strerror(reason));
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!committed_ && !temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

void AtomicFile::Finish() {
  if (descriptor_ < 0) return;
  const int closed = ::close(descriptor_);
  // Cleared even when close failed, so the destructor cannot close a number that by then belongs
  // to another file.
  descriptor_ = -1;
  if (closed != 0) Fail(std::strerror(errno));
}

void AtomicFile::Commit() {
  Finish();
  if (committed_) return;
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  committed_ = true;
}

void AtomicFile::Fail(const std::string& reason) const {
  throw OutputFileError("cannot write " + Quoted(path_) + ": " + reason);
}

}  // namespace headless
