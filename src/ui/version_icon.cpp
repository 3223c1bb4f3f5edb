/*
 * Turns the embedded text art into an icon. The text is split into lines, the legend fills a table
 * from character to colour, and each pixel character is then looked up in that table. Any break of
 * the format leaves through Malformed, so a caller gets a complete icon or an exception.
 */
#include "ui/version_icon.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/errors.h"

namespace ui {

namespace {

constexpr char kVersionIconArt[] =
#include "ui/version_icon_art.inc"
    ;

[[noreturn]] void Malformed(const char* what) {
  throw toolkit::RuntimeError(toolkit::kInvalidProcedureCall,
                              std::string("Malformed icon art: ") + what);
}

// The views point into text and must not outlive it. An empty line is kept as an empty view, which
// ParseIconArt relies on to find the legend's end.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Each digit shifts the value left by four bits: "00FF10" becomes 0x00FF10. Either letter case is
// accepted.
std::optional<std::uint32_t> ParseHexColour(std::string_view hex) {
  if (hex.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char digit : hex) {
    int nibble;
    if (digit >= '0' && digit <= '9') {
      nibble = digit - '0';
    } else if (digit >= 'A' && digit <= 'F') {
      nibble = digit - 'A' + 10;
    } else if (digit >= 'a' && digit <= 'f') {
      nibble = digit - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value << 4 | static_cast<std::uint32_t>(nibble);
  }
  return value;
}

}  // namespace

toolkit::Icon ParseIconArt(std::string_view art) {
  // The literal opens and closes on lines of their own.
  if (art.starts_with('\n')) art.remove_prefix(1);
  if (art.ends_with('\n')) art.remove_suffix(1);
  const std::vector<std::string_view> lines = SplitLines(art);

  // One slot per byte value; the unsigned char casts keep bytes above 127 from becoming negative
  // indexes.
  std::array<std::optional<std::uint32_t>, 256> legend{};
  std::size_t row = 0;
  for (; row < lines.size() && !lines[row].empty(); ++row) {
    const std::string_view entry = lines[row];
    // "K 00FF10" has the required 8 characters. A character listed twice keeps its last colour.
    if (entry.size() != 8 || entry[1] != ' ') Malformed("legend line");
    const auto colour = ParseHexColour(entry.substr(2));
    if (!colour) Malformed("legend colour");
    legend[static_cast<unsigned char>(entry[0])] = colour;
  }
  if (row == lines.size()) Malformed("no pixel rows");
  ++row;  // the blank line

  toolkit::Icon icon;
  icon.height = static_cast<int>(lines.size() - row);
  // The height check keeps lines[row] in bounds when nothing follows the blank line. The first row
  // sets the width for the rest.
  icon.width = icon.height > 0 ? static_cast<int>(lines[row].size()) : 0;
  if (icon.width == 0) Malformed("no pixel rows");
  icon.pixels.reserve(static_cast<std::size_t>(icon.width) * icon.height);
  for (; row < lines.size(); ++row) {
    if (static_cast<int>(lines[row].size()) != icon.width) Malformed("row length");
    for (char pixel : lines[row]) {
      const auto& colour = legend[static_cast<unsigned char>(pixel)];
      if (!colour) Malformed("pixel missing from the legend");
      icon.pixels.push_back(*colour);
    }
  }
  return icon;
}

toolkit::Icon VersionIcon() { return ParseIconArt(kVersionIconArt); }

}  // namespace ui
