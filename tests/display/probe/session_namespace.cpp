#include "session_namespace.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace display_probe {

using namespace std::chrono_literals;

std::vector<std::string> InASessionNamespace(const std::vector<std::string>& argv) {
  if (geteuid() != 0) return argv;
  // The namespace's first process, root's shell, is killed as unshare goes and takes
  // everything in the namespace along. (It must not become the user: a change of user
  // clears the signal a process is sent when its parent dies.)
  std::string command;
  for (const std::string& word : argv) command += "'" + word + "' ";
  return {"unshare", "--pid", "--fork", "--kill-child", "--", "sh", "-c",
          "trap 'kill -TERM $c; wait $c' TERM\n" + command + "&\nc=$!\nwait $c\n"};
}

void EndSession(Process& session) {
  std::ifstream children("/proc/" + std::to_string(session.Pid()) + "/task/" +
                         std::to_string(session.Pid()) + "/children");
  pid_t first = 0;
  if (children >> first && first > 0) kill(first, SIGTERM);
  if (!session.Wait(5s)) session.Kill();
}

}  // namespace display_probe
