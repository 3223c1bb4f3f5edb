/*
 * Runs a compositor as the session's user and learns its Xwayland display through a file.
 * ReadyScript writes a script that the command given to Run must cause to start; it writes the
 * display's name to a file, which Run polls into xDisplay_. Start passes that name on, so it
 * belongs after a successful Run.
 */
#include "xwayland_session.h"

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

XwaylandSession::XwaylandSession(const std::string& prefix) : user_(prefix) {}

XwaylandSession::~XwaylandSession() {
  // Without a Run there is nothing to end. This comes before the members are destroyed, so the
  // session ends while its directory still exists.
  if (compositor_) EndSession(*compositor_);
}

std::string XwaylandSession::ReadyScript() const {
  const passwd* tester = getpwuid(geteuid());
  if (!tester) throw std::runtime_error("xwayland session: the test's user has no name");
  const std::string path = Directory() + "/ready.sh";
  // The && lets the file appear only once xhost has admitted the test's user, so a name in it
  // means this process may connect.
  std::ofstream(path) << "#!/bin/sh\nxhost +si:localuser:" << tester->pw_name
                      << " && echo $DISPLAY > " << Directory() << "/display\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  user_.HandOver(path);
  return path;
}

void XwaylandSession::Run(const std::string& command, const std::string& compositor) {
  const std::string scriptPath = Directory() + "/session.sh";
  // A shell runs a trap only after its foreground command ends, but a signal interrupts wait at
  // once. The session therefore runs in the background, and TERM is passed on to it and its end
  // awaited.
  std::ofstream(scriptPath) << "trap 'kill -TERM $s; wait $s' TERM\n"
                               "dbus-run-session -- " << command << " &\n"
                               "s=$!\nwait $s\n";
  const std::vector<std::string> argv = InASessionNamespace(user_.AsUser({"sh", scriptPath}));
  compositor_ = std::make_unique<Process>(
      argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + Directory(), "HOME=" + Directory(),
                                     "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM"});
  const bool ready = WaitUntil(
      [&] {
        std::ifstream named(Directory() + "/display");
        // The script's redirection creates the file before echo fills it, so an empty file counts
        // as not ready.
        return static_cast<bool>(std::getline(named, xDisplay_)) && !xDisplay_.empty();
      },
      30s);
  if (!ready) {
    throw std::runtime_error(compositor + " did not start Xwayland (are its package and "
                             "xwayland installed?)\n" + compositor_->Output());
  }
}

std::unique_ptr<Process> XwaylandSession::Start(const std::string& executable,
                                                const std::vector<std::string>& arguments) {
  return user_.Start(executable, arguments,
                     {"XDG_RUNTIME_DIR=" + Directory(), "HOME=" + Directory(),
                      "WAYLAND_DISPLAY", "DISPLAY=" + xDisplay_,
                      "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE=1"});
}

}  // namespace display_probe
