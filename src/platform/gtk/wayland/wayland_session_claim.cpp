#include "platform/gtk/wayland/wayland_session_claim.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace gtk_backend {

// A lock in the session's runtime directory, named for the compositor's socket, held
// open for the rest of the process.
bool ClaimWaylandSession() {
  std::string name = g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : "wayland-0";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::string path = std::string(g_get_user_runtime_dir()) + "/glimmerfall-" + name + ".lock";
  const int lock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock to take, the show runs rather than not at all.
  if (lock < 0) return true;
  if (flock(lock, LOCK_EX | LOCK_NB) == 0) return true;
  close(lock);
  return false;
}

}  // namespace gtk_backend
