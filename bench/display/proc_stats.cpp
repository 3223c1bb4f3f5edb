#include "proc_stats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace display_bench {

namespace {

std::string ProcPath(pid_t pid) { return "/proc/" + std::to_string(pid); }

// The value of "Name:" in a status file, or -1 when it is not there.
long StatusField(const std::filesystem::path& file, const std::string& name) {
  std::ifstream status(file);
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, name.size() + 1, name + ":") == 0) {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  return -1;
}

}  // namespace

long CpuTicks(pid_t pid) {
  std::ifstream file(ProcPath(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name may hold spaces and parentheses; the fields follow the last ')'.
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos)
    throw std::runtime_error("no /proc stat for " + std::to_string(pid));
  std::istringstream fields(text.substr(end + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  // Fields 14 (utime) and 15 (stime) of stat(5); the list starts at field 3.
  return std::stol(values.at(11)) + std::stol(values.at(12));
}

long TicksPerSecond() { return sysconf(_SC_CLK_TCK); }

long PeakResidentKb(pid_t pid) { return StatusField(ProcPath(pid) + "/status", "VmHWM"); }

ContextSwitches Switches(pid_t pid) {
  ContextSwitches result;
  const std::filesystem::path status = ProcPath(pid) + "/status";
  result.mainThreadVoluntary = StatusField(status, "voluntary_ctxt_switches");
  result.mainThreadInvoluntary = StatusField(status, "nonvoluntary_ctxt_switches");
  for (const auto& task : std::filesystem::directory_iterator(ProcPath(pid) + "/task")) {
    result.allThreadsVoluntary += StatusField(task.path() / "status", "voluntary_ctxt_switches");
    ++result.threads;
  }
  return result;
}

}  // namespace display_bench
