// What the desktop programs make of their command line before any window opens. The show
// itself takes no settings: the only options are the two that answer and end.
#pragma once

#include <string>
#include <vector>

namespace startup {

struct CommandLineAnswer {
  bool runShow = false;  // no arguments: the show starts as always
  std::string text;      // otherwise what to tell the user, ending in a newline
  int exitStatus = 0;    // 0 for -h, --help, -V and --version, 2 for anything else
};

// `arguments` leaves out the program's own name.
CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments);

// "1.0.0": the version both programs and the recorder show.
extern const char* const kVersion;

// The one line a second start prints (or shows) before it ends with status 0.
extern const char* const kAlreadyRunningText;

}  // namespace startup
