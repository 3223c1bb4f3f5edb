// A private X server for one test: Xvfb on a display number it picks itself, or on the
// first free one of the range GLIMMERFALL_X_DISPLAYS=FIRST-LAST when that is set.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace display_probe {

class Xvfb {
 public:
  // Starts `Xvfb -displayfd ... -screen 0 <width>x<height>x24 -nolisten tcp -noreset` and
  // returns once it accepts connections. Throws std::runtime_error when it does not
  // start within 10 seconds.
  explicit Xvfb(int width = 1920, int height = 1080);
  // Stops the server (SIGTERM, then SIGKILL after 5 seconds) if it still runs.
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // The display name for DISPLAY, such as ":12".
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }
  // Stops the server now, as a crash would: every client loses its connection.
  void Stop();

 private:
  // True once a server runs on the number (or one of its choosing).
  bool Start(int width, int height, std::optional<int> number);

  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace display_probe
