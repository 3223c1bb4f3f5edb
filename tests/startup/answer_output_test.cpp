// -h and -V are --help and --version, in both programs; an answer that cannot be written
// (standard output on a full disk) is a failure that says so, not a silent success.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Ran {
  int status = -1;
  std::string output;
};

// Runs the shell command, without a display, reading what it writes to the pipe.
Ran RunShell(const std::string& command) {
  Ran ran;
  std::FILE* pipe = popen(("env -u DISPLAY -u WAYLAND_DISPLAY " + command).c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    ran.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

struct AnswerCase {
  std::string program;
  std::string name;  // as the program calls itself in its messages
  std::string option;
  std::string answerStart;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name << " " << c.option; }

class Answer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answer, IsWrittenWithStatusZero) {
  const Ran ran = RunShell("'" + GetParam().program + "' " + GetParam().option + " 2>/dev/null");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.output.rfind(GetParam().answerStart, 0), 0u) << ran.output;
}

TEST_P(Answer, ThatCannotBeWrittenFailsWithOneLineOnStandardError) {
  const Ran ran = RunShell("'" + GetParam().program + "' " + GetParam().option + " 2>&1 >/dev/full");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.output, GetParam().name +
                            ": cannot write to standard output: No space left on device\n");
}

const std::string kProgram = GLIMMERFALL_PATH;
const std::string kRecorder = GLIMMERFALL_RECORD;

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, Answer,
    ::testing::Values(
        AnswerCase{kProgram, "glimmerfall", "-h", "Usage: glimmerfall "},
        AnswerCase{kProgram, "glimmerfall", "--help", "Usage: glimmerfall "},
        AnswerCase{kProgram, "glimmerfall", "-V", "Glimmerfall 1.0.0\n"},
        AnswerCase{kProgram, "glimmerfall", "--version", "Glimmerfall 1.0.0\n"},
        AnswerCase{kRecorder, "glimmerfall-record", "-h", "Usage: glimmerfall-record "},
        AnswerCase{kRecorder, "glimmerfall-record", "--help", "Usage: glimmerfall-record "},
        AnswerCase{kRecorder, "glimmerfall-record", "-V", "glimmerfall-record 1.0.0\n"},
        AnswerCase{kRecorder, "glimmerfall-record", "--version", "glimmerfall-record 1.0.0\n"}),
    [](const auto& info) {
      std::string name = info.param.name + info.param.option;
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

}  // namespace
