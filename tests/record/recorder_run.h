// Runs glimmerfall-record in a scratch folder and reads back what it wrote.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/image.h"
#include "shared/png_file.h"

namespace testing_support {

// The status is the exit code, or -1 when the recorder did not exit normally, for instance when a
// signal ended it.
struct RecorderRun {
  int status = -1;
  std::string err;
};

// Owns one scratch folder for the length of a test; the destructor deletes it with whatever is in
// it, so results must be read before the object goes.
class RecorderFolder {
 public:
  RecorderFolder() {
    char pattern[] = "/tmp/glimmerfall-record-test-XXXXXX";
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array, and creates
    // a folder with a fresh name.
    folder_ = mkdtemp(pattern);
  }
  ~RecorderFolder() { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Arguments are the test's own constants: no quoting beyond single quotes is needed.
  // `shell` runs first in the recorder's shell, to set limits.
  RecorderRun Run(const std::vector<std::string>& arguments, const std::string& shell = "") const {
    // exec puts the recorder in the shell's place, so the status from system is the recorder's own
    // and limits set by `shell` still hold for it.
    std::string command = "cd '" + folder_.string() + "' && " + (shell.empty() ? "" : shell + " && ") +
                          "exec '" GLIMMERFALL_RECORD "'";
    for (const auto& argument : arguments) command += " '" + argument + "'";
    command += " 2> '" + Path("stderr.txt") + "' > /dev/null";
    const int raw = std::system(command.c_str());
    RecorderRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = Read("stderr.txt");
    // Removed once read, so that Files lists just what the test and the recorder put there.
    std::filesystem::remove(Path("stderr.txt"));
    return run;
  }

  // A missing file reads as an empty string, the same as an empty one.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // When the file can't be read the result is a default-made Image, and no test failure is raised
  // here.
  headless::Image ReadPng(const std::string& name) const {
    return ReadPngFile(Path(name)).value_or(headless::Image{});
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace testing_support
