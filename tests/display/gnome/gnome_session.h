// A private GNOME Shell for a test: headless, one virtual monitor, Xwayland, its own session
// bus and a private system bus, run as an unprivileged user with its own runtime
// directory. When started as root it runs in a PID namespace of its own, so that nothing
// it starts (Xwayland, the services its bus starts) outlives it. Screenshots and presses
// through the shell's own D-Bus interfaces (see shell_control.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "session_user.h"
#include "x_client.h"

namespace display_probe {

class GnomeSession {
 public:
  // Starts the shell with a monitor of that size and waits until Xwayland and the shell's
  // interfaces answer. Throws std::runtime_error when it cannot.
  GnomeSession(int width, int height, const std::string& shellControlPath);
  ~GnomeSession();
  GnomeSession(const GnomeSession&) = delete;
  GnomeSession& operator=(const GnomeSession&) = delete;

  // A client of the session, as the session's user; the executable is copied in first.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments = {},
                                 const std::vector<std::string>& environment = {});
  // Xwayland's display name, with its authority set for this process's X connections.
  const std::string& XDisplay() const { return xDisplay_; }

  Image Screenshot();
  // Moves the pointer to the pixel and presses and releases the button there (1 left,
  // 3 right).
  void Press(int x, int y, int button = 1);
  void MovePointer(int x, int y);
  // Presses and releases the key of the X keysym.
  void PressKey(unsigned keysym);

 private:
  std::vector<std::string> ClientEnvironment() const;
  // One command to the control client; throws when it fails.
  void Control(const std::string& command);

  SessionUser user_;  // its directory holds the runtime files and everything run
  const std::string& directory_ = user_.Directory();
  std::string xDisplay_;
  std::string xAuthority_;
  std::unique_ptr<Process> shell_;
  std::unique_ptr<Process> control_;
  int controlInput_ = -1;  // the control client's standard input
  std::size_t answers_ = 0;  // answers read so far
};

}  // namespace display_probe
