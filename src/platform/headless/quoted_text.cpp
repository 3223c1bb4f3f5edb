/*
 * Builds a quoted, printable copy of a text in one left-to-right walk. Each step looks at the byte
 * at i and emits an escape, the byte itself or, from 0x80 up, a sequence that SequenceLength has
 * vetted. A byte that starts no valid sequence is escaped alone, so the walk picks up again at the
 * very next byte.
 */
#include "platform/headless/quoted_text.h"

#include <cstdio>

namespace headless {
namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

// The length of the well-formed UTF-8 sequence at text[i] (minimal, no surrogates), or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i, unsigned& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned lead = byte(0);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The size test keeps the loop below from reading past the end of a cut-off sequence.
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: for 0xE2 the length is 3, the mask 0x0F and the result
  // 0x02.
  codePoint = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(k) & 0x3F);
  }
  // Indexed by length: the least code point that needs that many bytes. 0xC0 0xAF decodes to 0x2F,
  // below 0x80, and is refused as overlong.
  const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, "\\x%02X", c);
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      unsigned codePoint = 0;
      const std::size_t length = SequenceLength(text, i, codePoint);
      if (length == 0) {
        AppendEscape(out, "\\x%02X", c);
        ++i;
      } else if (codePoint < 0xA0) {
        AppendEscape(out, "\\u%04X", codePoint);  // a C1 control
        i += length;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
    }
  }
  return out + "'";
}

}  // namespace headless
