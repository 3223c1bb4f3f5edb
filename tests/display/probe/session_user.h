// The unprivileged user a test's private desktop session runs as (sway refuses root, GNOME
// Shell and Weston root's runtime directory): nobody when the test runs as root, else the
// test's own user. It owns a fresh directory for the session's runtime files, gone with
// everything in it when this goes.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "process.h"

namespace display_probe {

class SessionUser {
 public:
  // The directory is made under /tmp from the prefix. Throws std::runtime_error when no
  // such user or directory can be had.
  explicit SessionUser(const std::string& prefix);
  ~SessionUser();
  SessionUser(const SessionUser&) = delete;
  SessionUser& operator=(const SessionUser&) = delete;

  const std::string& Directory() const { return directory_; }
  // The command, run as the user.
  std::vector<std::string> AsUser(std::vector<std::string> argv) const;
  // Gives the user the file or directory.
  void HandOver(const std::string& path) const;
  // A copy of the executable in the directory, the user's: the build tree may be out of
  // its reach.
  std::string Install(const std::string& executable) const;
  // Installs the executable and runs it as the user with the arguments and the environment
  // changes.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment) const;

 private:
  uid_t uid_;
  gid_t gid_;
  std::string directory_;
};

}  // namespace display_probe
