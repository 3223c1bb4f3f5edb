// The recorder's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_scale.h"

namespace record {

struct ScriptedPress {
  std::int64_t timeMs;
  int x, y;
  int button;
};

struct ScriptedKey {
  std::int64_t timeMs;
  std::string name;
};

// The screen image is the recorder's cost: screens above this many device pixels are refused.
constexpr std::int64_t kMostScreenPixels = 8192LL * 8192;

// A screen's work area without --work-area-height: the screen above a taskbar this high.
constexpr int kTaskbarHeight = 40;

struct Options {
  int screenWidth = 1920;
  int screenHeight = 1080;
  int workAreaHeight = 1080 - kTaskbarHeight;
  // The monitor's: sizes and presses stay in logical pixels, the picture is in device ones.
  platform::DeviceScale scale{};
  double seconds = 0;
  std::vector<std::string> pictures;  // each --out, in order
  std::optional<std::uint64_t> seed;
  std::vector<ScriptedPress> presses;
  std::vector<ScriptedKey> keys;
  std::vector<std::string> traces;  // each --trace, in order
  bool help = false;
  bool version = false;
};

enum class OutputType { kPng, kGif };
OutputType OutputTypeOf(const std::string& path);

// Throws UsageError with a one-line message naming the offending option or value.
Options ParseOptions(const std::vector<std::string>& arguments);

struct UsageError {
  std::string message;
};

extern const char* const kHelpText;

}  // namespace record
