// glimmerfall.exe's start under Wine: its options answered in a message box, and one show
// per Windows session.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "wait.h"
#include "wine_program_test.h"

namespace wine_test {
namespace {

constexpr const char* kNoticeCaption = "Glimmerfall";

class StartUnderWine : public WineProgramTest {
 protected:
  // Another glimmerfall.exe on the session, beside the fixture's own.
  std::unique_ptr<display_probe::Process> Launch(const std::vector<std::string>& arguments) {
    return StartOnTheSession(arguments);
  }

  // The notice is shown and the launch waits on it; Enter closes it and the launch ends.
  std::optional<int> AnswerNotice(display_probe::Process& launch) {
    EXPECT_TRUE(WaitMapped(kNoticeCaption, true, 30s)) << launch.Output();
    EXPECT_FALSE(launch.Wait(300ms)) << "ended before the notice was read";
    X().PressKey("Return");
    return launch.Wait(15s);
  }
};

struct OptionCase {
  std::string argument;
  int status;
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.argument; }

class OptionsUnderWine : public StartUnderWine, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionsUnderWine, AreAnsweredInAMessageBoxWithoutAShow) {
  auto launch = Launch({GetParam().argument});
  EXPECT_EQ(AnswerNotice(*launch), GetParam().status);
  EXPECT_TRUE(X().Named("Form1").empty()) << "a pad was made";
  EXPECT_TRUE(WaitMapped(kNoticeCaption, false, 5s));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsUnderWine,
                         ::testing::Values(OptionCase{"--help", 0}, OptionCase{"--version", 0},
                                           OptionCase{"--bogus", 2}),
                         [](const auto& info) {
                           return info.param.status == 2 ? std::string("Unknown")
                                                         : info.param.argument.substr(2);
                         });

TEST_F(StartUnderWine, ASecondStartSaysSoAndEndsWhileTheShowGoesOn) {
  StartProgram();
  auto second = Launch({});
  EXPECT_EQ(AnswerNotice(*second), 0);
  EXPECT_EQ(X().Named("Form1").size(), 1u);
  EXPECT_TRUE(Program().Running());
}

// Windows closes a killed process's mutex: the next start runs the show.
TEST_F(StartUnderWine, TheNextStartAfterACrashRunsTheShow) {
  StartProgram();
  Program().Kill();
  ASSERT_TRUE(WaitMapped("Form1", false, 10s));
  auto next = Launch({});
  EXPECT_TRUE(WaitMapped("Form1", true, 30s)) << next->Output();
  EXPECT_FALSE(Mapped(kNoticeCaption));
  EXPECT_TRUE(next->Running());
}

}  // namespace
}  // namespace wine_test
