// What the private Wayland compositors of the tests share: the compositor run from a
// script as an unprivileged user with its own runtime directory and session bus, its
// Xwayland open to this process, and programs started on it. When started as root it runs
// in a PID namespace of its own, so that nothing it starts outlives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "session_user.h"

namespace display_probe {

class XwaylandSession {
 public:
  explicit XwaylandSession(const std::string& prefix);
  ~XwaylandSession();
  XwaylandSession(const XwaylandSession&) = delete;
  XwaylandSession& operator=(const XwaylandSession&) = delete;

  const SessionUser& User() const { return user_; }
  const std::string& Directory() const { return user_.Directory(); }
  // A script, the user's, for the compositor to start on its Xwayland: it lets this
  // process's user in and tells the display's name.
  std::string ReadyScript() const;
  // Runs the compositor's command on a session bus and waits until the ready script ran.
  // Throws std::runtime_error naming the compositor when it does not.
  void Run(const std::string& command, const std::string& compositor);

  // A client of the session on Xwayland, as the session's user; the executable is copied in
  // first.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments = {});
  const std::string& XDisplay() const { return xDisplay_; }
  bool Running() { return compositor_ && compositor_->Running(); }

 private:
  SessionUser user_;  // its directory holds the runtime files and the copies run
  std::string xDisplay_;
  std::unique_ptr<Process> compositor_;
};

}  // namespace display_probe
