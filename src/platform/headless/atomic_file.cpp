/*
 * Writes output to a randomly named file beside its destination and renames it into place. The
 * constructor opens the descriptor that writers use, Finish closes it, Commit finishes and
 * renames, and the destructor closes and removes what was not committed. CommitTogether works in
 * passes over several files: close all, move existing files aside, move the new ones in, then
 * either drop the old files or undo the moves. Errors leave as exceptions thrown by Fail.
 */
#include "platform/headless/atomic_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "platform/headless/output_file_error.h"
#include "platform/headless/quoted_text.h"

namespace headless {
namespace {

// Spent only on names already taken; another error ends the search at once.
constexpr int kNameAttempts = 100;
constexpr int kSuffixLetters = 8;
constexpr const char* kSuffixEnd = ".part";

std::string RandomSuffix(std::mt19937_64& random) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  // sizeof counts the closing NUL, hence the minus one: the index runs from 0 to 61.
  for (int i = 0; i < kSuffixLetters; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// The path's name, shortened where the folder's name limit leaves no room for the suffix,
// and never in the middle of a UTF-8 character; none, with errno set, when the name
// itself is beyond the limit.
std::optional<std::string> TemporaryStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A result of -1, for no limit or for a failed query, is treated as no limit.
  const long nameLimit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (nameLimit > 0 && name.size() > static_cast<std::size_t>(nameLimit)) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  // The dot, 8 letters and ".part" make 14 bytes.
  const std::size_t suffixLength = 1 + kSuffixLetters + std::strlen(kSuffixEnd);
  if (nameLimit > 0 && name.size() + suffixLength > static_cast<std::size_t>(nameLimit)) {
    // With a limit of 255, a name of 250 bytes would need 264, so at most 241 are kept. The byte
    // at `keep` is the first one dropped; while it is a UTF-8 continuation byte the cut falls
    // inside a character, and moves back to that character's start.
    std::size_t keep = static_cast<std::size_t>(nameLimit) > suffixLength
                           ? static_cast<std::size_t>(nameLimit) - suffixLength
                           : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return folder + name;
}

// A new empty file beside the path, under a fresh name; its descriptor, or -1 with errno.
int CreateBeside(const std::string& path, std::string& created) {
  // Beside the destination, so the final rename never crosses file systems.
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ ::getpid());
  const std::optional<std::string> stem = TemporaryStem(path);
  if (!stem) return -1;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    created = *stem + "." + RandomSuffix(random) + kSuffixEnd;
    // O_EXCL refuses any name that exists, a planted link included.
    const int descriptor =
        ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST) break;
  }
  // An empty name tells callers that there is no file to remove.
  created.clear();
  return -1;
}

bool ExistsAsFile(const std::string& path) {
  struct stat existing {};
  // lstat looks at a link itself, so a link at the path counts as a file, even one whose target is
  // gone.
  return ::lstat(path.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode);
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  struct stat existing {};
  // A trailing slash is refused even when nothing exists there. A link to a folder passes this
  // test, as lstat does not follow it.
  if (path_.empty() || path_.back() == '/' ||
      (::lstat(path_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))) {
    Fail("it is a folder");
  }
  descriptor_ = CreateBeside(path_, temporaryPath_);
  if (descriptor_ < 0) Fail(std::strerror(errno));
}

AtomicFile::~AtomicFile() {
  // Does not run when the constructor throws, and at both throws there no file has been made.
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!committed_ && !temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

void AtomicFile::Finish() {
  // A second call does nothing, so Commit can follow Finish.
  if (descriptor_ < 0) return;
  const int closed = ::close(descriptor_);
  const int reason = errno;
  // Forgotten even when close failed, so it is not closed twice. FailWriting then has no
  // descriptor to measure and judges by the errno value alone.
  descriptor_ = -1;
  if (closed != 0) FailWriting(reason);
}

void AtomicFile::Commit() {
  Finish();
  if (committed_) return;
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  // Set only after the rename succeeds; until then the destructor still removes the temporary
  // file.
  committed_ = true;
}

void AtomicFile::CopyFrom(const AtomicFile& source) {
  char buffer[1 << 16];
  for (off_t offset = 0;;) {
    // pread leaves the source's own file position alone, so writing to the source can go on
    // afterwards from where it was.
    const ssize_t got = ::pread(source.descriptor_, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    // A failed read is reported under the source's path, a failed write under this file's.
    if (got < 0) source.Fail(std::strerror(errno));
    if (got == 0) return;
    for (ssize_t done = 0; done < got;) {
      // write may take fewer bytes than offered, so the rest is offered again.
      const ssize_t put = ::write(descriptor_, buffer + done, got - done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) FailWriting(errno);
      done += put;
    }
    offset += got;
  }
}

void AtomicFile::Fail(const std::string& reason) const {
  throw OutputFileError("cannot write " + Quoted(path_) + ": " + reason);
}

void AtomicFile::FailWriting(int error) const {
  // A library may have overwritten errno since the write: the size tells as well.
  rlimit limit{};
  struct stat written {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      (error == EFBIG || (descriptor_ >= 0 && ::fstat(descriptor_, &written) == 0 &&
                          static_cast<rlim_t>(written.st_size) >= limit.rlim_cur))) {
    Fail("it reached the limit on file sizes of " + std::to_string(limit.rlim_cur) +
         " bytes (ulimit -f)");
  }
  Fail(std::strerror(error));
}

void CommitTogether(const std::vector<AtomicFile*>& files) {
  // Every file is closed first, so a write error that shows up only at closing is thrown before
  // any path is touched.
  for (auto* file : files) file->Finish();
  // Where each file already at a path went, and how many new files are in place.
  std::vector<std::string> aside(files.size());
  std::size_t placed = 0;
  const AtomicFile* failed = nullptr;
  int reason = 0;
  for (std::size_t i = 0; i < files.size() && !failed; ++i) {
    // A committed file is already at its path and must not be moved aside as if it were the old
    // one.
    if (files[i]->committed_ || !ExistsAsFile(files[i]->path_)) continue;
    const int descriptor = CreateBeside(files[i]->path_, aside[i]);
    // The empty file only reserves the name; the rename replaces it with the old file.
    if (descriptor >= 0) ::close(descriptor);
    if (descriptor < 0 || ::rename(files[i]->path_.c_str(), aside[i].c_str()) != 0) {
      reason = errno;
      failed = files[i];
      if (!aside[i].empty()) ::unlink(aside[i].c_str());
      // An empty entry means nothing was moved aside, which the undo step below relies on.
      aside[i].clear();
    }
  }
  // Starts only if every old file was moved aside; otherwise `placed` stays 0.
  while (placed < files.size() && !failed) {
    AtomicFile& file = *files[placed];
    if (!file.committed_ && ::rename(file.temporaryPath_.c_str(), file.path_.c_str()) != 0) {
      reason = errno;
      failed = &file;
      break;
    }
    ++placed;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (failed) {
      // Nothing stood at this path before, so undoing means removing the new file. Where an old
      // file is aside, the rename below puts it back over the new one. If the third of three moves
      // fails, `placed` is 2: the first two are undone, and all old files return.
      if (i < placed && aside[i].empty() && !files[i]->committed_) {
        ::unlink(files[i]->path_.c_str());
      }
      if (!aside[i].empty()) ::rename(aside[i].c_str(), files[i]->path_.c_str());
    } else {
      if (!aside[i].empty()) ::unlink(aside[i].c_str());
      // Left unset on failure, so the destructors still clean up the temporary files.
      files[i]->committed_ = true;
    }
  }
  // Thrown only after the undo, with the errno saved earlier, since the undo's own calls may
  // change it.
  if (failed) failed->Fail(std::strerror(reason));
}

}  // namespace headless
