// A private Weston for a test: the headless backend with Xwayland, run as an unprivileged
// user with its own runtime directory and session bus. When started as root it runs in a PID
// namespace of its own, so that nothing it starts outlives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "session_user.h"

namespace display_probe {

class WestonSession {
 public:
  // Starts Weston with an output of that size and waits until its Xwayland lets this
  // process connect. Throws std::runtime_error when it cannot.
  WestonSession(int width, int height);
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // A client of the session on Xwayland, as the session's user; the executable is copied in
  // first.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments = {});
  const std::string& XDisplay() const { return xDisplay_; }
  bool Running() { return weston_->Running(); }

 private:
  SessionUser user_;  // its directory holds the runtime files and the copies run
  const std::string& directory_ = user_.Directory();
  std::string xDisplay_;
  std::unique_ptr<Process> weston_;
};

}  // namespace display_probe
