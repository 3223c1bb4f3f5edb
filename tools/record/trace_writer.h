// The recorder's trace: one JSON object per line, written after every frame tick.
#pragma once

#include <cstdio>
#include <string>

namespace program {
class ProgramState;
}
namespace headless {
class HeadlessDesktop;
}

namespace record {

class TraceWriter {
 public:
  // Throws std::runtime_error when the file cannot be made.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void WriteTick(program::ProgramState& program, const headless::HeadlessDesktop& desktop);
  // Moves the finished trace into place; throws when it cannot be written.
  void Close();

 private:
  std::string path_;
  std::string partPath_;
  std::FILE* file_ = nullptr;
};

}  // namespace record
