/*
 * Settles on an unprivileged identity, makes a directory owned by it and wraps commands to run
 * under it. The constructor fixes uid, gid and directory; the const methods only read them. Start
 * chains the others: Install copies the program into the directory, AsUser puts the change of user
 * before the command, and Process gets the result.
 */
#include "session_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace display_probe {

namespace fs = std::filesystem;

SessionUser::SessionUser(const std::string& prefix) : uid_(getuid()), gid_(getgid()) {
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error(prefix + ": no user 'nobody' to run the session as");
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
  }
  // mkdtemp replaces the six X's in place, so the pattern must be writable and afterwards holds
  // the path made.
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error(prefix + ": no temporary directory");
  directory_ = pattern;
  HandOver(directory_);
}

SessionUser::~SessionUser() {
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

std::vector<std::string> SessionUser::AsUser(std::vector<std::string> argv) const {
  if (geteuid() != 0) return argv;
  // Changing uid and gid alone would leave root's supplementary groups in place, hence
  // --clear-groups; "--" keeps the command's own options from being read as setpriv's.
  std::vector<std::string> wrapped{"setpriv", "--reuid=" + std::to_string(uid_),
                                   "--regid=" + std::to_string(gid_), "--clear-groups", "--"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

void SessionUser::HandOver(const std::string& path) const {
  if (chown(path.c_str(), uid_, gid_) != 0) {
    throw std::runtime_error("cannot hand " + path + " to the session's user");
  }
}

std::string SessionUser::Install(const std::string& executable) const {
  const std::string copy = directory_ + "/" + fs::path(executable).filename().string();
  // Repeated starts of a program reuse its copy, found by file name alone.
  if (!fs::exists(copy)) {
    fs::copy_file(executable, copy);
    HandOver(copy);
    if (chmod(copy.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + copy + " run");
  }
  return copy;
}

std::unique_ptr<Process> SessionUser::Start(const std::string& executable,
                                            const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment) const {
  std::vector<std::string> argv{Install(executable)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return std::make_unique<Process>(AsUser(argv), environment);
}

}  // namespace display_probe
