// Text from outside (a path, an argument) made safe to show in a one-line message.
#pragma once

#include <string>
#include <string_view>

namespace headless {

// The text in single quotes. Control characters (C0, DEL and C1), bytes that are not UTF-8,
// the quote and the backslash come out as escapes, so the result is always one line that
// cannot steer a terminal.
std::string Quoted(std::string_view text);

}  // namespace headless
