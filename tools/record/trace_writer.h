// The recorder's trace: one JSON object per line, written after every frame tick.
#pragma once

#include <cstdio>

namespace program {
class ProgramState;
}
namespace headless {
class AtomicFile;
class HeadlessDesktop;
}

namespace record {

class TraceWriter {
 public:
  // Writes into the file, which must outlive the writer; its owner commits it once Close
  // has returned. Throws OutputFileError when the file cannot be written.
  explicit TraceWriter(headless::AtomicFile& file);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void WriteTick(program::ProgramState& program, const headless::HeadlessDesktop& desktop);
  // Writes out what is buffered; throws when it cannot be written.
  void Close();

 private:
  headless::AtomicFile& file_;
  std::FILE* stream_ = nullptr;
};

}  // namespace record
