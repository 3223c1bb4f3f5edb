/*
 * Runs an Xvfb server as a child process and learns through a pipe which display number it took.
 * The constructor tries the permitted numbers in turn, or lets Xvfb choose; Start forks, executes
 * the server and waits for its report. Stop ends and reaps the child after a failed start, on
 * destruction or on request, with pid_ telling whether there is one.
 */
#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace display_probe {

namespace {

// Reads the display number Xvfb writes once it is ready, or "" after the timeout.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string text;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd ready{fd, POLLIN, 0};
    // A timeout or an interrupting signal goes back to the deadline check above, which decides.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return "";
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

// Reaps the child by polling, since waitpid has no timeout. An error also counts as gone, as when
// the child was already reaped.
bool WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The display numbers GLIMMERFALL_X_DISPLAYS ("FIRST-LAST") allows, so that runs sharing
// a machine can be given ranges of their own; none when it is unset, and Xvfb takes the
// first free number itself.
std::vector<int> DisplayNumbersToTry() {
  const char* range = std::getenv("GLIMMERFALL_X_DISPLAYS");
  if (range == nullptr || *range == '\0') return {};
  int first = -1, last = -1, used = 0;
  // %n stores the characters consumed and is not counted in the result: "90-99" gives 2 values and
  // used 5, where the string ends, while "90-99x" is refused.
  if (std::sscanf(range, "%d-%d%n", &first, &last, &used) != 2 || range[used] != '\0' ||
      first < 0 || last < first) {
    throw std::runtime_error(std::string("GLIMMERFALL_X_DISPLAYS: '") + range +
                             "' is not a range FIRST-LAST of display numbers");
  }
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

}  // namespace

Xvfb::Xvfb(int width, int height) {
  const std::vector<int> numbers = DisplayNumbersToTry();
  if (numbers.empty()) {
    if (Start(width, height, std::nullopt)) return;
  } else {
    for (int number : numbers) {
      if (Start(width, height, number)) return;
    }
  }
  throw std::runtime_error("Xvfb did not start (is the xvfb package installed? are the "
                           "GLIMMERFALL_X_DISPLAYS numbers in use?)");
}

bool Xvfb::Start(int width, int height, std::optional<int> number) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("Xvfb: no pipe");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(pipeEnds[1]);
  const std::string display = number ? ":" + std::to_string(*number) : "";

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("Xvfb: fork failed");
  if (pid_ == 0) {
    close(pipeEnds[0]);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    std::vector<const char*> arguments = {"Xvfb"};
    if (number) arguments.push_back(display.c_str());
    for (const char* argument : {"-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                                 "-nolisten", "tcp", "-noreset"}) {
      arguments.push_back(argument);
    }
    arguments.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(arguments.data()));
    // Reached only when execvp fails. _exit skips the exit handlers copied from the parent by
    // fork, and ending the child closes its pipe end, so the parent reads end of file.
    _exit(127);
  }
  // If the parent kept this write end open, a dead server would not show as end of file and the
  // read would wait out its timeout.
  close(pipeEnds[1]);
  // A number in use makes Xvfb exit at once, closing the pipe unread.
  const std::string reported = ReadDisplayNumber(pipeEnds[0], std::chrono::seconds(10));
  close(pipeEnds[0]);
  if (reported.empty()) {
    // The constructor may throw after this, and then no destructor would run to end the child.
    Stop();
    return false;
  }
  name_ = ":" + reported;
  return true;
}

Xvfb::~Xvfb() { Stop(); }

void Xvfb::Stop() {
  // kill with pid -1 would signal every process the caller may signal, so a stopped server must
  // not get that far.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!WaitForExit(pid_, std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    WaitForExit(pid_, std::chrono::seconds(5));
  }
  pid_ = -1;
}

}  // namespace display_probe
