/*
 * Runs a child process with its output sent to a temporary file, and tracks it by polling. The
 * constructor forks and execs; after that Wait is the one place that reaps the child and stores
 * its status. Running, Kill and the destructor all go through Wait, and Signal relies on the
 * stored status to know whether the pid is still the child's.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace display_probe {

namespace {

std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) result.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    // The "=" is part of the match, so removing "GDK_SCALE" leaves a variable such as
    // "GDK_SCALE_X" alone. Erasing before appending keeps a single entry for the name.
    std::erase_if(result, [&](const std::string& entry) {
      return entry.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (change.find('=') != std::string::npos) result.push_back(change);
  }
  return result;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The closing null is the end mark that exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  return 128 + WTERMSIG(waitStatus);
}

// How often the process's threads have been woken so far, summed over all of them.
long WakeUps(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      // Matches both the voluntary and the nonvoluntary counter line of a thread.
      if (line.find("ctxt_switches:") != std::string::npos) {
        total += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv,
                 const std::vector<std::string>& environment) {
  if (argv.empty()) throw std::runtime_error("Process: no program given");
  char pattern[] = "/tmp/display-probe-output-XXXXXX";
  const int output = mkstemp(pattern);
  if (output < 0) throw std::runtime_error("Process: no temporary file for the output");
  outputPath_ = pattern;

  // Everything the child needs is prepared before fork.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChangedEnvironment(environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> variablePointers = Pointers(variables);

  pid_ = fork();
  if (pid_ < 0) {
    close(output);
    throw std::runtime_error("Process: fork failed");
  }
  if (pid_ == 0) {
    // Both streams share one file offset, so their writes follow each other instead of
    // overwriting.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    const int input = open("/dev/null", O_RDONLY);
    if (input >= 0) dup2(input, STDIN_FILENO);
    // Set before execvp, which takes PATH from the new environment.
    environ = variablePointers.data();
    execvp(argumentPointers[0], argumentPointers.data());
    dprintf(STDERR_FILENO, "cannot start %s: %s\n", argumentPointers[0], std::strerror(errno));
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(127);
  }
  close(output);
}

Process::~Process() {
  if (Running()) Kill();
  unlink(outputPath_.c_str());
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int waitStatus = 0;
    // Polled before the deadline is checked, so a timeout of 0 still notices a child that has
    // ended; Running depends on this.
    const pid_t done = waitpid(pid_, &waitStatus, WNOHANG);
    if (done == pid_) {
      status_ = StatusOf(waitStatus);
      break;
    }
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

bool Process::Running() { return !Wait(std::chrono::milliseconds(0)); }

void Process::Signal(int signal) {
  // Once the child is reaped, its pid may belong to another process.
  if (!status_) kill(pid_, signal);
}

void Process::Kill() {
  Signal(SIGKILL);
  Wait(std::chrono::seconds(10));
}

std::string Process::Output() const {
  std::ifstream file(outputPath_);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Process::SleepsThrough(std::chrono::milliseconds span) const {
  const long before = WakeUps(pid_);
  std::this_thread::sleep_for(span);
  return WakeUps(pid_) == before;
}

}  // namespace display_probe
