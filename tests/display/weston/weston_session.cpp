#include "weston_session.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "session_namespace.h"
#include "wait.h"

namespace display_probe {

using namespace std::chrono_literals;

WestonSession::WestonSession(int width, int height) : user_("weston-session") {
  // Weston names its Xwayland's display only in its log and to what it starts: the
  // autolaunched script tells the name and lets this process's user in.
  const passwd* tester = getpwuid(geteuid());
  if (!tester) throw std::runtime_error("weston session: the test's user has no name");
  const std::string ready = directory_ + "/ready.sh";
  std::ofstream(ready) << "#!/bin/sh\nxhost +si:localuser:" << tester->pw_name
                       << " && echo $DISPLAY > " << directory_ << "/display\n";
  std::filesystem::permissions(ready, std::filesystem::perms::owner_all);
  user_.HandOver(ready);
  const std::string config = directory_ + "/weston.ini";
  std::ofstream(config) << "[core]\nidle-time=0\n[autolaunch]\npath=" << ready << "\n";
  user_.HandOver(config);
  const std::string script =
      "trap 'kill -TERM $s; wait $s' TERM\n"
      "dbus-run-session -- weston --backend=headless-backend.so --xwayland --socket=wayland-weston"
      " --width=" + std::to_string(width) + " --height=" + std::to_string(height) +
      " --config=" + config + " &\n"
      "s=$!\nwait $s\n";
  const std::string scriptPath = directory_ + "/session.sh";
  std::ofstream(scriptPath) << script;
  const std::vector<std::string> argv = InASessionNamespace(user_.AsUser({"sh", scriptPath}));
  weston_ = std::make_unique<Process>(
      argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                                     "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"});
  const bool started = WaitUntil(
      [&] {
        std::ifstream named(directory_ + "/display");
        return static_cast<bool>(std::getline(named, xDisplay_)) && !xDisplay_.empty();
      },
      30s);
  if (!started) {
    throw std::runtime_error("weston did not start Xwayland (are the weston and xwayland "
                             "packages installed?)\n" + weston_->Output());
  }
}

WestonSession::~WestonSession() {
  if (weston_) EndSession(*weston_);
}

std::unique_ptr<Process> WestonSession::Start(const std::string& executable,
                                              const std::vector<std::string>& arguments) {
  return user_.Start(executable, arguments,
                     {"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                      "WAYLAND_DISPLAY", "DISPLAY=" + xDisplay_,
                      "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE=1"});
}

}  // namespace display_probe
