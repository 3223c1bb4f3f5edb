#include "kwin_session.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "session_namespace.h"
#include "wait.h"

namespace display_probe {

using namespace std::chrono_literals;

KwinSession::KwinSession(int width, int height) : user_("kwin-session") {
  // The installed KWin carries a file capability, which an unprivileged user may not run
  // it with: a plain copy has none. Once Xwayland is up KWin starts the script's last
  // line, which tells the display's name and lets this process's user in.
  const std::string kwin = user_.Install("/usr/bin/kwin_wayland");
  const passwd* tester = getpwuid(geteuid());
  if (!tester) throw std::runtime_error("kwin session: the test's user has no name");
  const std::string script =
      "d=" + directory_ +
      "\n"
      "trap 'kill -TERM $s; wait $s' TERM\n"
      "dbus-run-session -- " + kwin + " --virtual --xwayland --no-lockscreen "
      "--no-global-shortcuts --socket wayland-kwin --width " + std::to_string(width) +
      " --height " + std::to_string(height) +
      " \"sh -c 'xhost +si:localuser:" + std::string(tester->pw_name) + " && echo \\$DISPLAY > $d/display'\" &\n"
      "s=$!\nwait $s\n";
  const std::string scriptPath = directory_ + "/session.sh";
  std::ofstream(scriptPath) << script;
  const std::vector<std::string> argv = InASessionNamespace(user_.AsUser({"sh", scriptPath}));
  kwin_ = std::make_unique<Process>(
      argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                                     "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM"});
  const bool ready = WaitUntil(
      [&] {
        std::ifstream named(directory_ + "/display");
        return static_cast<bool>(std::getline(named, xDisplay_)) && !xDisplay_.empty();
      },
      30s);
  if (!ready) {
    throw std::runtime_error("kwin_wayland did not start Xwayland (are the kwin-wayland and "
                             "xwayland packages installed?)\n" + kwin_->Output());
  }
}

KwinSession::~KwinSession() {
  if (kwin_) EndSession(*kwin_);
}

std::unique_ptr<Process> KwinSession::Start(const std::string& executable,
                                            const std::vector<std::string>& arguments) {
  return user_.Start(executable, arguments,
                     {"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                      "WAYLAND_DISPLAY", "DISPLAY=" + xDisplay_,
                      "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE=1"});
}

}  // namespace display_probe
