/*
 * Decides from the arguments alone whether to run the show, answer with help or version text, or
 * reject an unknown option. It prints nothing itself: the caller gets the text and the exit
 * status.
 */
#include "startup/command_line.h"

#include "toolkit/user_text.h"

namespace startup {

namespace {

const char* const kHelpText = toolkit::UserText(
    "Usage: glimmerfall [-h | --help | -V | --version]\n"
    "Fireworks launched from a little mound above the taskbar.\n"
    "\n"
    "A left or middle press on the mound launches a firework at the pointer. A right press\n"
    "opens the menu: バージョン情報 shows the version box, 終了 quits.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n");

// The match is exact, so "--Help" or "-hV" counts as unknown.
bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }
bool IsVersion(const std::string& argument) { return argument == "--version" || argument == "-V"; }

}  // namespace

const char* const kAlreadyRunningText = toolkit::UserText("Glimmerfall is already running.\n");
// The macro has to be a string literal, because AnswerCommandLine joins it to the literals beside
// it.
const char* const kVersion = GLIMMERFALL_VERSION;

CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {.runShow = true, .text = {}, .exitStatus = 0};
  // Every argument is checked first, so a typo is reported even after --help.
  for (const std::string& argument : arguments) {
    if (!IsHelp(argument) && !IsVersion(argument)) {
      return {.runShow = false,
              .text = "glimmerfall: unknown option '" + argument + "' (see --help)\n",
              .exitStatus = 2};
    }
  }
  // The first argument alone picks the answer: "-V --help" gives the version. The early return
  // above ensures there is one.
  const bool help = IsHelp(arguments.front());
  return {.runShow = false,
          .text = help ? kHelpText : "Glimmerfall " GLIMMERFALL_VERSION "\n",
          .exitStatus = 0};
}

}  // namespace startup
