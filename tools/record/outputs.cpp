/*
 * Carries the recorder's outputs from temporary files to their final names. The constructor makes
 * a temporary file for each path, refuses two paths to one destination, and hands the temporary
 * names to the stop-signal handler. Only the first file of each kind is written during the show;
 * CommitAll copies it into the others and commits them together. The handler's list changes only
 * while the signals are held, so it stays in step with the files.
 */
#include "outputs.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/headless/output_file_error.h"
#include "platform/headless/quoted_text.h"
#include "stop_signals.h"

namespace record {
namespace {

// A destination as the file system knows it: its folder and its name there, so that
// "a.gif", "./a.gif" and a linked folder's "b/a.gif" are one.
struct Destination {
  dev_t device = 0;
  ino_t folder = 0;
  std::string name;
  bool operator==(const Destination&) const = default;
};

// The folder exists: the destination's temporary file was made in it.
Destination DestinationOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays on the folder, so "/a.gif" is looked up in "/" and not in an empty name.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat info {};
  ::stat(folder.c_str(), &info);
  return {info.st_dev, info.st_ino, slash == std::string::npos ? path : path.substr(slash + 1)};
}

struct Named {
  const char* option;
  const std::string* path;
};

void RefuseFilesNamedTwice(const Options& options) {
  std::vector<Named> named;
  for (const auto& path : options.pictures) named.push_back({"--out", &path});
  for (const auto& path : options.traces) named.push_back({"--trace", &path});
  std::vector<Destination> destinations;
  for (const auto& each : named) destinations.push_back(DestinationOf(*each.path));
  for (std::size_t i = 0; i < named.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      if (!(destinations[i] == destinations[k])) continue;
      throw headless::OutputFileError(std::string(named[k].option) + " " +
                                      headless::Quoted(*named[k].path) + " and " +
                                      named[i].option + " " + headless::Quoted(*named[i].path) +
                                      " name the same file");
    }
  }
}

}  // namespace

Outputs::Outputs(const Options& options) {
  // Held from the first temporary file until the list is registered; a signal in between would end
  // the process with files the handler does not know.
  HeldStopSignals held;
  for (const auto& path : options.pictures) {
    auto& files = OutputTypeOf(path) == OutputType::kGif ? gifs_ : pngs_;
    files.push_back(std::make_unique<headless::AtomicFile>(path));
  }
  for (const auto& path : options.traces) {
    traces_.push_back(std::make_unique<headless::AtomicFile>(path));
  }
  RefuseFilesNamedTwice(options);
  std::vector<std::string> temporary;
  for (const auto* files : {&gifs_, &pngs_, &traces_}) {
    for (const auto& file : *files) temporary.push_back(file->TemporaryPath());
  }
  RemoveOnStopSignal(temporary);
}

Outputs::~Outputs() {
  HeldStopSignals held;
  RemoveOnStopSignal({});
  // Cleared here because the members' own destruction would come only after held has let the
  // signals through.
  gifs_.clear();
  pngs_.clear();
  traces_.clear();
}

void Outputs::CommitAll() {
  std::vector<headless::AtomicFile*> all;
  for (const auto* files : {&gifs_, &pngs_, &traces_}) {
    for (const auto& file : *files) {
      if (file != files->front()) file->CopyFrom(*files->front());
      all.push_back(file.get());
    }
  }
  // Held only after the copying, so a stop signal during long copies still acts at once and
  // removes the temporary files.
  HeldStopSignals held;
  headless::CommitTogether(all);
  RemoveOnStopSignal({});
}

}  // namespace record
