// Fuzzes the recorder's command line. The input is the arguments, separated by zero bytes.
// A refusal must be one printable line; an acceptance must describe a show the recorder
// can run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"

namespace {

// The abort is what makes the fuzzer record the input as a crash; a plain return would let the run
// go on.
[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "record options fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

// One line of UTF-8 holding no control character: nothing that could steer a terminal.
bool IsOnePrintableLine(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Stray continuation bytes (0x80 to 0xBF) and the leads 0xC0 and 0xC1, which could only encode
    // ASCII in overlong form, get length 0 and are refused.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9, which passes; C2 85 gives 0x85, which
    // the C1 check refuses.
    unsigned codePoint = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < 0xA0) return false;  // C1 controls
    i += length;
  }
  return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction would wrap round for a text shorter than the
  // ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckAccepted(const record::Options& o, const std::string& line) {
  // Help and version need no show, so the remaining rules do not apply to them.
  if (o.help || o.version) return;
  if (o.pictures.empty() && o.traces.empty()) Finding("accepted without an output", line);
  for (const auto& picture : o.pictures) {
    if (!EndsWith(picture, ".png") && !EndsWith(picture, ".gif")) {
      Finding("accepted a picture that is neither PNG nor GIF", line);
    }
  }
  for (const auto& trace : o.traces) {
    if (!EndsWith(trace, ".jsonl")) Finding("accepted a trace that is not JSON lines", line);
  }
  // The product is taken in 64 bits so that two large sides cannot overflow and slip under the
  // limit.
  if (o.screenWidth <= 0 || o.screenHeight <= 0 ||
      static_cast<std::int64_t>(o.screenWidth) * o.screenHeight > record::kMostScreenPixels) {
    Finding("accepted an impossible screen", line);
  }
  if (o.workAreaHeight < 1 || o.workAreaHeight > o.screenHeight) {
    Finding("accepted a work area the desktop refuses", line);
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is reported too.
  if (!(o.seconds >= 0 && o.seconds <= 86400)) Finding("accepted a bad length", line);
  for (const auto& press : o.presses) {
    // Positions count from zero, so x equal to the width is already outside. The button must be
    // exactly one of the three values; a sum such as 3 is refused.
    if (press.x < 0 || press.y < 0 || press.x >= o.screenWidth || press.y >= o.screenHeight ||
        press.timeMs < 0 || (press.button != 1 && press.button != 2 && press.button != 4)) {
      Finding("accepted a press the desktop cannot make", line);
    }
  }
  for (const auto& key : o.keys) {
    if (key.timeMs < 0 || (key.name != "Return" && key.name != "Escape")) {
      Finding("accepted a key the desktop cannot press", line);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Starts with one empty argument, so back() is valid from the first byte. "a", zero, "b" gives
  // two arguments, a trailing zero adds an empty one, and empty input still gives one.
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  std::string line;
  for (const auto& argument : arguments) line += argument + " ";
  try {
    CheckAccepted(record::ParseOptions(arguments), line);
  } catch (const record::UsageError& error) {
    if (error.message.empty() || !IsOnePrintableLine(error.message)) {
      Finding("a refusal that is not one printable line", error.message);
    }
  }
  return 0;
}
