/*
 * Turns the words of the command line into one checked Options, or throws UsageError with a
 * message about the word at fault. ParseOptions walks the words once, left to right, and hands
 * values to small parsers that check form and range on their own. Checks that need several options
 * together (screen with scale, work area, presses) wait until the loop is over, so options may
 * come in any order. Options that fill a list add to it when repeated; for the other options with
 * a value the last one wins.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/headless/quoted_text.h"

namespace record {
namespace {

using headless::Quoted;

// UsageError does not derive from std::exception, so a handler for that type would miss it. Being
// noreturn lets Button end in a call to this without a return.
[[noreturn]] void Fail(const std::string& message) { throw UsageError{message}; }

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Takes the whole text or nothing: from_chars stops at the first character it cannot use, so
// "12px" leaves result.ptr short of end and yields nullopt. Leading spaces, a plus sign and
// numbers too large for the type are refused as well.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  // getline gives no empty part after a final separator. Adding it makes "1:2:3:" four parts, so
  // Press sees an empty button name and refuses it instead of taking the default.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

int PositiveInt(const std::string& option, const std::string& text) {
  const auto value = ParseNumber<int>(text);
  if (!value || *value <= 0 || *value > 16384) {
    Fail(option + ": " + Quoted(text) + " is not a size in pixels");
  }
  return *value;
}

double Seconds(const std::string& option, const std::string& text) {
  const auto value = ParseNumber<double>(text);
  // from_chars also reads "nan" and "inf". Both range comparisons are false for a NaN, so without
  // isfinite it would pass.
  if (!value || !std::isfinite(*value) || *value < 0 || *value > 86400) {
    Fail(option + ": " + Quoted(text) + " is not a number of seconds from 0 to 86400");
  }
  return *value;
}

// Rounds to the nearest millisecond rather than cutting off: "0.0126" gives 12.6 and so 13. The
// limit in Seconds keeps the result at 86400000 or less.
std::int64_t TimeMs(const std::string& option, const std::string& text) {
  return static_cast<std::int64_t>(std::llround(Seconds(option, text) * 1000));
}

int Button(const std::string& text) {
  if (text == "left") return 1;
  if (text == "right") return 2;
  if (text == "middle") return 4;
  Fail("--press: unknown button " + Quoted(text) + " (left, middle or right)");
}

// Kept exactly in 960ths, which hold every step of 1/96 (dpi) and of 1/120 (Wayland).
platform::DeviceScale Scale(const std::string& text) {
  const auto value = ParseNumber<double>(text);
  if (!value || !std::isfinite(*value) || *value < 1 || *value > 8) {
    Fail("--scale: " + Quoted(text) + " is not a scale from 1 to 8");
  }
  // 1.25 becomes 1200/960 and 1.5 becomes 1440/960; a value between two steps goes to the nearest
  // 960th.
  return {std::llround(*value * 960), 960};
}

// "1.5:100:200" becomes 1500 ms at (100, 200) with button 1, the number Button gives for left.
// Whether the position is on the screen is left to ParseOptions, since --screen may still follow.
ScriptedPress Press(const std::string& text) {
  const auto parts = Split(text, ':');
  if (parts.size() < 3 || parts.size() > 4) Fail("--press: " + Quoted(text) + " is not T:X:Y[:BUTTON]");
  const auto x = ParseNumber<int>(parts[1]);
  const auto y = ParseNumber<int>(parts[2]);
  if (!x || !y) Fail("--press: " + Quoted(text) + " has no pixel position X:Y");
  return {TimeMs("--press", parts[0]), *x, *y, parts.size() == 4 ? Button(parts[3]) : 1};
}

ScriptedKey Key(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) Fail("--key: " + Quoted(text) + " is not T:NAME");
  std::string name = text.substr(colon + 1);
  if (name != "Return" && name != "Escape") {
    Fail("--key: unknown key " + Quoted(name) + " (Return or Escape)");
  }
  return {TimeMs("--key", text.substr(0, colon)), std::move(name)};
}

}  // namespace

const char* const kHelpText =
    "Usage: glimmerfall-record [OPTION]...\n"
    "Runs Glimmerfall on an in-memory desktop and writes what the screen shows.\n"
    "\n"
    "  --screen WxH             screen size in pixels (default 1920x1080)\n"
    "  --work-area-height H     height above the taskbar in pixels, 1 to the screen's height\n"
    "                           (default the screen's height less 40, at least 1)\n"
    "  --scale S                the monitor's scale, 1 to 8 (default 1): the picture shows each\n"
    "                           logical pixel as a block of about S x S device pixels; the\n"
    "                           screen size, presses and trace stay in logical pixels\n"
    "  --seconds S              how long the show runs on the virtual clock (default 0)\n"
    "  --out FILE.png|FILE.gif  the last frame as PNG, or every 40 ms frame as GIF;\n"
    "                           repeatable: each file named is written\n"
    "  --seed N                 fixes the random source and the clock: the same show each run\n"
    "  --press T:X:Y[:BUTTON]   a press at T seconds at screen pixel (X, Y); BUTTON is left\n"
    "                           (default), middle or right; repeatable. Without any press a\n"
    "                           default show launches several fireworks across the pad\n"
    "  --key T:NAME             the key Return or Escape at T seconds; repeatable\n"
    "  --trace FILE.jsonl       one JSON object per frame tick: fireworks and windows;\n"
    "                           repeatable: each file named is written\n"
    "  -h, --help               this text\n"
    "  -V, --version            the version\n"
    "\n"
    "Memory grows with the screen, not with the length of the show: at most about 12 bytes\n"
    "per device pixel (800 MB for 8192x8192). Screens of more device pixels are refused.\n"
    "Two options naming the same file are refused. Outputs are written under temporary\n"
    "names beside them and all put in place together at the end; on any failure or\n"
    "interruption nothing is written and files already there are kept as they were.\n";

// Case counts, and whatever does not end in .gif is taken for a PNG; ParseOptions lets only the
// two endings through.
OutputType OutputTypeOf(const std::string& path) {
  return EndsWith(path, ".gif") ? OutputType::kGif : OutputType::kPng;
}

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::optional<int> workAreaHeight;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      // There is no early return: the words after it are still checked, so --help followed by an
      // unknown option fails.
      options.help = true;
      continue;
    }
    if (option == "--version" || option == "-V") {
      options.version = true;
      continue;
    }
    if (option.rfind("--", 0) != 0) Fail("unexpected argument " + Quoted(option));
    static const char* const kWithValue[] = {"--screen", "--work-area-height", "--scale",
                                             "--seconds", "--out",
                                             "--seed", "--press", "--key", "--trace"};
    // This compares the text, not the pointers, because option is a std::string. An option added
    // to the list needs its own branch below, or its value would land in the final else as a trace
    // file.
    if (std::find(std::begin(kWithValue), std::end(kWithValue), option) == std::end(kWithValue)) {
      Fail("unknown option " + Quoted(option) + " (see --help)");
    }
    if (i + 1 >= arguments.size()) Fail(option + ": a value is missing");
    // Taken whatever it looks like, even when it starts with dashes. The extra step of i keeps it
    // from being read as an option next.
    const std::string& value = arguments[++i];
    if (option == "--screen") {
      const auto x = value.find('x');
      if (x == std::string::npos) Fail("--screen: " + Quoted(value) + " is not WxH");
      options.screenWidth = PositiveInt(option, value.substr(0, x));
      options.screenHeight = PositiveInt(option, value.substr(x + 1));
    } else if (option == "--work-area-height") {
      const auto height = ParseNumber<int>(value);
      if (!height) Fail(option + ": " + Quoted(value) + " is not a height in pixels");
      // Only stored here: its range depends on the screen height, which a later --screen can still
      // change.
      workAreaHeight = *height;
    } else if (option == "--scale") {
      options.scale = Scale(value);
    } else if (option == "--seconds") {
      options.seconds = Seconds(option, value);
    } else if (option == "--out") {
      if (!EndsWith(value, ".png") && !EndsWith(value, ".gif")) {
        Fail("--out: " + Quoted(value) + " is neither a .png nor a .gif file");
      }
      options.pictures.push_back(value);
    } else if (option == "--seed") {
      const auto seed = ParseNumber<std::uint64_t>(value);
      if (!seed) Fail("--seed: " + Quoted(value) + " is not a whole number");
      options.seed = *seed;
    } else if (option == "--press") {
      options.presses.push_back(Press(value));
    } else if (option == "--key") {
      options.keys.push_back(Key(value));
    } else {
      if (!EndsWith(value, ".jsonl")) Fail("--trace: " + Quoted(value) + " is not a .jsonl file");
      options.traces.push_back(value);
    }
  }
  const int deviceWidth = options.scale.ToDevice(options.screenWidth);
  const int deviceHeight = options.scale.ToDevice(options.screenHeight);
  // Widened before multiplying: two sides of 16384 at scale 8 come to about 131072 each, and their
  // product does not fit in 32 bits.
  if (static_cast<std::int64_t>(deviceWidth) * deviceHeight > kMostScreenPixels) {
    Fail("--screen: " + std::to_string(deviceWidth) + "x" + std::to_string(deviceHeight) +
         " is more than " + std::to_string(kMostScreenPixels) + " pixels (8192x8192)");
  }
  // A screen 30 pixels high would leave 30 - 40 = -10, so the default is raised to 1.
  options.workAreaHeight =
      workAreaHeight.value_or(std::max(1, options.screenHeight - kTaskbarHeight));
  if (options.workAreaHeight < 1 || options.workAreaHeight > options.screenHeight) {
    Fail("--work-area-height: " + std::to_string(options.workAreaHeight) +
         " is not a height from 1 to " + std::to_string(options.screenHeight) +
         " pixels (the screen's height)");
  }
  for (const auto& press : options.presses) {
    // Positions count from 0, so the last pixel of a 1920x1080 screen is (1919, 1079).
    if (press.x < 0 || press.y < 0 || press.x >= options.screenWidth ||
        press.y >= options.screenHeight) {
      Fail("--press: pixel (" + std::to_string(press.x) + ", " + std::to_string(press.y) +
           ") is off the screen");
    }
  }
  if (!options.help && !options.version && options.pictures.empty() && options.traces.empty()) {
    Fail("--out: an output file is required (FILE.png or FILE.gif)");
  }
  return options;
}

}  // namespace record
