// A private KWin for a test: kwin_wayland on a virtual output with Xwayland and its own
// session bus, run as an unprivileged user with its own runtime directory. When started as
// root it runs in a PID namespace of its own, so that nothing it starts outlives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "session_user.h"

namespace display_probe {

class KwinSession {
 public:
  // Starts KWin with an output of that size and waits until its Xwayland lets this process
  // connect. Throws std::runtime_error when it cannot.
  KwinSession(int width, int height);
  ~KwinSession();
  KwinSession(const KwinSession&) = delete;
  KwinSession& operator=(const KwinSession&) = delete;

  // A client of the session on Xwayland, as the session's user; the executable is copied in
  // first.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments = {});
  const std::string& XDisplay() const { return xDisplay_; }

 private:
  SessionUser user_;  // its directory holds the runtime files and the copies run
  const std::string& directory_ = user_.Directory();
  std::string xDisplay_;
  std::unique_ptr<Process> kwin_;
};

}  // namespace display_probe
