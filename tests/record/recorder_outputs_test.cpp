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

// One obstacle: plant prepares the folder, and outputs are the options that must then be refused.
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
  // Listed after planting, so the last check allows the planted files and nothing else: the
  // recorder may neither leave a temporary file nor remove an obstacle.
  const auto planted = folder.Files();
  auto arguments = std::vector<std::string>{"--seconds", kWholeDay};
  arguments.insert(arguments.end(), GetParam().outputs.begin(), GetParam().outputs.end());
  const auto run = folder.Run(arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // The path is looked for with its quotes, so it must appear as on the command line, "./show.gif"
  // included, and not in a tidied form.
  EXPECT_NE(run.err.find("'" + GetParam().path + "'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
  EXPECT_EQ(folder.Files(), planted);
}

void Nothing(const RecorderFolder&) {}
void FolderAt(const RecorderFolder& folder, const std::string& name) {
  fs::create_directory(folder.Path(name));
}

// 252 letters and ".png" make 256 bytes, one more than the 255 that common Linux file systems
// take. The link "here" points to its own folder, so here/t.jsonl is t.jsonl, which comparing the
// texts of the two paths would not show.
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
                   Nothing, "gone/t.jsonl", "No such file or directory"},
        Unwritable{"NameBeyondTheFolderLimit", {"--out", std::string(252, 'a') + ".png"}, Nothing,
                   std::string(252, 'a') + ".png", "File name too long"},
        // Two options naming one file: whichever way it is named.
        Unwritable{"OnePictureTwice", {"--out", "show.png", "--out", "show.png"}, Nothing,
                   "show.png", "name the same file"},
        Unwritable{"OnePictureByTwoPaths", {"--out", "show.gif", "--out", "./show.gif"}, Nothing,
                   "./show.gif", "name the same file"},
        Unwritable{"OneTraceThroughALinkedFolder", {"--trace", "t.jsonl", "--trace", "here/t.jsonl"},
                   [](const auto& f) { fs::create_directory_symlink(".", f.Path("here")); },
                   "here/t.jsonl", "name the same file"}),
    [](const auto& info) { return info.param.name; });

struct SizeLimit {
  std::string name;
  std::vector<std::string> arguments;
  std::string blocks;  // of 512 bytes, as the shell's ulimit -f takes them
  std::string named;   // the file and the limit, as the message must give them
};

void PrintTo(const SizeLimit& c, std::ostream* out) { *out << c.name; }

class RecorderBeyondTheFileSizeLimit : public ::testing::TestWithParam<SizeLimit> {};

// Going over the limit raises SIGXFSZ, which by default kills the process. An exit with status 1
// and a message shows that the recorder turns this into an ordinary write error.
TEST_P(RecorderBeyondTheFileSizeLimit, FailsLikeOnAFullDiskLeavingNothing) {
  RecorderFolder folder;
  const auto run = folder.Run(GetParam().arguments, "ulimit -f " + GetParam().blocks);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
  // This covers an output that did not fail, too: in the Trace case the GIF fits the limit and
  // must still go.
  EXPECT_TRUE(folder.Files().empty());
}

// 64 blocks of 512 bytes are 32768 bytes, and 4 are 2048. The Gif case runs 20 seconds, against 3
// for the Trace case, so that the picture alone goes over.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RecorderBeyondTheFileSizeLimit,
    ::testing::Values(
        // The trace fails part way; the GIF alone would not.
        SizeLimit{"Trace",
                  {"--seed", "1", "--seconds", "3", "--out", "show.gif", "--trace", "show.jsonl"},
                  "64", "'show.jsonl': it reached the limit on file sizes of 32768 bytes"},
        SizeLimit{"Gif", {"--seed", "1", "--seconds", "20", "--out", "show.gif"}, "64",
                  "'show.gif': it reached the limit on file sizes of 32768 bytes"},
        SizeLimit{"Png", {"--out", "show.png"}, "4",
                  "'show.png': it reached the limit on file sizes of 2048 bytes"}),
    [](const auto& info) { return info.param.name; });

TEST(RecorderOutputs, EachPictureAndTraceNamedIsTheOneItWouldBeAlone) {
  const std::vector<std::string> show = {"--seed", "1", "--seconds", "3"};
  auto With = [&](std::vector<std::string> outputs) {
    outputs.insert(outputs.begin(), show.begin(), show.end());
    return outputs;
  };
  // Separate folders, so that equal file names in the three runs do not overwrite each other.
  RecorderFolder together, gif, png;
  ASSERT_EQ(together
                .Run(With({"--out", "a.gif", "--trace", "t.jsonl", "--out", "b.png", "--out",
                           "c.gif", "--trace", "u.jsonl"}))
                .status,
            0);
  ASSERT_EQ(gif.Run(With({"--out", "a.gif", "--trace", "t.jsonl"})).status, 0);
  ASSERT_EQ(png.Run(With({"--out", "b.png"})).status, 0);
  // The exact list also shows that no temporary file was left.
  EXPECT_EQ(together.Files(),
            (std::vector<std::string>{"a.gif", "b.png", "c.gif", "t.jsonl", "u.jsonl"}));
  // Two empty files would compare equal and prove nothing.
  EXPECT_FALSE(gif.Read("a.gif").empty());
  EXPECT_EQ(together.Read("a.gif"), gif.Read("a.gif"));
  // The second GIF and the second trace have no run of their own; the same show under another name
  // must give the same bytes.
  EXPECT_EQ(together.Read("c.gif"), gif.Read("a.gif"));
  EXPECT_EQ(together.Read("b.png"), png.Read("b.png"));
  EXPECT_EQ(together.Read("t.jsonl"), gif.Read("t.jsonl"));
  EXPECT_EQ(together.Read("u.jsonl"), gif.Read("t.jsonl"));
}

// Starts the recorder in the folder with every signal as a shell would leave it to a
// program: none held, none ignored but `ignored` (as nohup leaves SIGHUP).
pid_t StartRecorder(const RecorderFolder& folder, const std::vector<std::string>& arguments,
                    int ignored = 0) {
  // The parent returns here, also with -1 when fork fails, which is why callers check for a pid of
  // at least 0. The rest runs in the child.
  const pid_t child = fork();
  if (child != 0) return child;
  const rlimit noCore{0, 0};  // a core dump would leave a file in the folder
  setrlimit(RLIMIT_CORE, &noCore);
  // Ignored signals stay ignored across execv, so a setting inherited from the test runner has to
  // be undone here. The calls fail for SIGKILL and SIGSTOP, which does no harm.
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    ::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
  }
  // The signal mask is inherited too; a held signal would stay pending and not act on the
  // recorder.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Relative output names then land in the folder. _exit is used because a plain exit would run
  // the test program's own exit handlers and flush its buffers a second time.
  if (chdir(folder.Path("").c_str()) != 0) _exit(126);
  if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
  // The pointers borrow from arguments, which lives until execv replaces the process; the list
  // must end with a null pointer.
  std::vector<char*> argv = {const_cast<char*>(GLIMMERFALL_RECORD)};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(GLIMMERFALL_RECORD, argv.data());
  _exit(127);
}

// Until the show has begun: every temporary file is made before it.
void WaitForFiles(const RecorderFolder& folder, std::size_t count) {
  // Gives up after 5000 waits of at least 1 ms without reporting it, so callers check the count
  // themselves.
  for (int i = 0; i < 5000 && folder.Files().size() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(RecorderOutputs, ATraceThatCannotBePutInPlaceKeepsTheOldPictureAsItWas) {
  RecorderFolder folder;
  std::ofstream(folder.Path("show.gif")) << "the old show";
  const pid_t child = StartRecorder(
      folder, {"--screen", "400x300", "--seconds", "60", "--out", "show.gif", "--trace", "t.jsonl"});
  ASSERT_GE(child, 0);
  // The old picture and one temporary file for each of the two outputs.
  WaitForFiles(folder, 3);
  ASSERT_EQ(folder.Files().size(), 3u);
  // The picture is put in place first, then the trace finds a folder in its place.
  fs::create_directory(folder.Path("t.jsonl"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"show.gif", "t.jsonl"}));
  // The new picture was already in place when the trace failed, so the recorder has to bring the
  // old one back as well as remove its temporary files.
  EXPECT_EQ(folder.Read("show.gif"), "the old show");
  EXPECT_TRUE(fs::is_empty(folder.Path("t.jsonl")));
}

TEST(RecorderOutputs, AnOldTemporaryFileOrALinkPlantedBesideTheOutputIsLeftAlone) {
  RecorderFolder folder;
  std::ofstream(folder.Path("victim.txt")) << "precious";
  // If the recorder opened a fixed name such as show.png.part for writing, it would follow the
  // link and overwrite victim.txt.
  fs::create_symlink("victim.txt", folder.Path("show.png.part"));
  fs::create_symlink("victim.txt", folder.Path("show.jsonl.part"));
  const auto run = folder.Run({"--seconds", "1", "--out", "show.png", "--trace", "show.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Read("victim.txt"), "precious");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"show.jsonl", "show.jsonl.part", "show.png",
                                                      "show.png.part", "victim.txt"}));
  EXPECT_TRUE(fs::is_symlink(folder.Path("show.png.part")));
}

TEST(RecorderOutputs, ASignalIgnoredWhenItStartsStaysIgnored) {
  RecorderFolder folder;
  const pid_t child =
      StartRecorder(folder, {"--seconds", kWholeDay, "--out", "keep.gif"}, SIGHUP);
  ASSERT_GE(child, 0);
  WaitForFiles(folder, 1);
  ASSERT_EQ(folder.Files().size(), 1u);
  kill(child, SIGHUP);
  // Time for the hangup to take effect if it were not ignored.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  // With WNOHANG, 0 means that the child is still running; its pid would mean that it had ended.
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "ended by the hangup";
  EXPECT_EQ(folder.Files().size(), 1u);
  kill(child, SIGTERM);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(folder.Files().empty());
}

struct StopSignal {
  const char* name;
  int signal;
};

void PrintTo(const StopSignal& s, std::ostream* out) { *out << s.name; }

class RecorderStoppedBy : public ::testing::TestWithParam<StopSignal> {};

TEST_P(RecorderStoppedBy, RemovesItsTemporaryFilesAndEndsByTheSignal) {
  RecorderFolder folder;
  const pid_t child =
      StartRecorder(folder, {"--seconds", kWholeDay, "--out", "keep.gif", "--trace", "keep.jsonl"});
  ASSERT_GE(child, 0);
  WaitForFiles(folder, 2);
  ASSERT_EQ(folder.Files().size(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // well into the show
  kill(child, GetParam().signal);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The recorder has to clean up first and then die of the same signal. Catching it and calling
  // exit would fail here, because the parent would see an ordinary exit status.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_TRUE(folder.Files().empty());
}

// SIGQUIT and SIGXCPU dump core by default, so the empty folder relies on the core limit of 0 that
// StartRecorder sets. SIGKILL cannot be in the list, since no program can catch it to clean up.
INSTANTIATE_TEST_SUITE_P(Signals, RecorderStoppedBy,
                         ::testing::Values(StopSignal{"Interrupt", SIGINT},
                                           StopSignal{"Terminate", SIGTERM},
                                           StopSignal{"HangUp", SIGHUP},
                                           StopSignal{"Quit", SIGQUIT},
                                           StopSignal{"User1", SIGUSR1},
                                           StopSignal{"User2", SIGUSR2},
                                           StopSignal{"Alarm", SIGALRM},
                                           StopSignal{"BrokenPipe", SIGPIPE},
                                           StopSignal{"CpuLimit", SIGXCPU},
                                           StopSignal{"ProfilingTimer", SIGPROF},
                                           StopSignal{"RealTime", SIGRTMIN + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
