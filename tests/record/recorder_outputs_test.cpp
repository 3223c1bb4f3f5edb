// The recorder's output files: refused before the show, all or nothing, never a stray
// temporary file, whatever ends the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "recorder_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecorderFolder;

// Long enough that a check made only after the show would run into the test's timeout.
constexpr const char* kWholeDay = "86400";

struct Unwritable {
  std::string name;
  std::vector<std::string> outputs;
  std::function<void(const RecorderFolder&)> plant;
  std::string path;    // as the message must name it
  std::string reason;  // as the message must give it
};

void PrintTo(const Unwritable& c, std::ostream* out) { *out << c.name; }

class RecorderRefusesBeforeTheShow : public ::testing::TestWithParam<Unwritable> {};

TEST_P(RecorderRefusesBeforeTheShow, WithOneLineNamingTheFileAndStatusTwo) {
  RecorderFolder folder;
  GetParam().plant(folder);
  const auto planted = folder.Files();
  auto arguments = std::vector<std::string>{"--seconds", kWholeDay};
  arguments.insert(arguments.end(), GetParam().outputs.begin(), GetParam().outputs.end());
  const auto run = folder.Run(arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("'" + GetParam().path + "'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
  EXPECT_EQ(folder.Files(), planted);
}

void Nothing(const RecorderFolder&) {}
void FolderAt(const RecorderFolder& folder, const std::string& name) {
  fs::create_directory(folder.Path(name));
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, RecorderRefusesBeforeTheShow,
    ::testing::Values(
        Unwritable{"MissingFolder", {"--out", "gone/show.gif"}, Nothing, "gone/show.gif",
                   "No such file or directory"},
        Unwritable{"FolderInThePlaceOfThePicture", {"--out", "show.png"},
                   [](const auto& f) { FolderAt(f, "show.png"); }, "show.png", "it is a folder"},
        Unwritable{"FileUsedAsFolder", {"--out", "plain/show.gif"},
                   [](const auto& f) { std::ofstream(f.Path("plain")) << "x"; }, "plain/show.gif",
                   "Not a directory"},
        // The picture could be written, but neither is: both or nothing.
        Unwritable{"FolderInThePlaceOfTheTrace", {"--out", "show.png", "--trace", "t.jsonl"},
                   [](const auto& f) { FolderAt(f, "t.jsonl"); }, "t.jsonl", "it is a folder"},
        Unwritable{"TraceInAMissingFolder", {"--out", "show.gif", "--trace", "gone/t.jsonl"},
                   Nothing, "gone/t.jsonl", "No such file or directory"}),
    [](const auto& info) { return info.param.name; });

TEST(RecorderOutputs, AWriteFailingInTheShowLeavesNothingAndGivesTheReason) {
  RecorderFolder folder;
  // Files may not grow past 32 KiB: the trace fails part way, the GIF alone would not.
  const auto run = folder.Run({"--seed", "1", "--seconds", "3", "--out", "show.gif", "--trace",
                               "show.jsonl"},
                              "trap '' XFSZ && ulimit -f 64");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("'show.jsonl': File too large"), std::string::npos) << run.err;
  EXPECT_TRUE(folder.Files().empty());
}

TEST(RecorderOutputs, AnOldTemporaryFileOrALinkPlantedBesideTheOutputIsLeftAlone) {
  RecorderFolder folder;
  std::ofstream(folder.Path("victim.txt")) << "precious";
  fs::create_symlink("victim.txt", folder.Path("show.png.part"));
  fs::create_symlink("victim.txt", folder.Path("show.jsonl.part"));
  const auto run = folder.Run({"--seconds", "1", "--out", "show.png", "--trace", "show.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Read("victim.txt"), "precious");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"show.jsonl", "show.jsonl.part", "show.png",
                                                      "show.png.part", "victim.txt"}));
  EXPECT_TRUE(fs::is_symlink(folder.Path("show.png.part")));
}

struct StopSignal {
  const char* name;
  int signal;
};

void PrintTo(const StopSignal& s, std::ostream* out) { *out << s.name; }

class RecorderStoppedBy : public ::testing::TestWithParam<StopSignal> {};

TEST_P(RecorderStoppedBy, RemovesItsTemporaryFilesAndEndsByTheSignal) {
  RecorderFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};  // SIGQUIT would leave a core file in the folder
    setrlimit(RLIMIT_CORE, &noCore);
    if (chdir(folder.Path("").c_str()) != 0) _exit(126);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execl(GLIMMERFALL_RECORD, GLIMMERFALL_RECORD, "--seconds", kWholeDay, "--out", "keep.gif",
          "--trace", "keep.jsonl", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Both temporary files exist once the show runs.
  for (int i = 0; i < 1000 && folder.Files().size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(folder.Files().size(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // well into the show
  kill(child, GetParam().signal);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_TRUE(folder.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, RecorderStoppedBy,
                         ::testing::Values(StopSignal{"Interrupt", SIGINT},
                                           StopSignal{"Terminate", SIGTERM},
                                           StopSignal{"HangUp", SIGHUP},
                                           StopSignal{"Quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
