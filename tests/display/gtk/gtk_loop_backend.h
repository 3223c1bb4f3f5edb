// What the platform contract's backends on GTK share, over X11 and over the layer shell:
// the process's one platform, what the screen settles on, the loop run until a condition
// holds, and its wakes counted at GLib's poll.
#pragma once

#include "platform_contract/platform_contract.h"

#include <memory>

#include "platform/gtk/gtk_platform.h"

namespace platform_contract {

// GTK connects once a process: on the display the environment names now. Null when it
// cannot.
std::unique_ptr<gtk_backend::GtkPlatform> OpenGtkPlatform();

class GtkLoopBackend : public Backend {
 public:
  // The platform serves every test of the process.
  explicit GtkLoopBackend(gtk_backend::GtkPlatform* platform);

  platform::Platform& Platform() override { return platform_; }
  // The pixel once two reads running agree, after the platform has done what it was asked.
  std::uint32_t SeenAt(int x, int y) override;
  bool RunUntil(const std::function<bool()>& condition) override;
  // The polls of a loop that runs until a timeout of its own ends it, that last one aside.
  int RunCountingWakes(std::chrono::milliseconds time) override;
  // A headless desktop's: GTK connects only once a process.
  std::shared_ptr<void> OtherObjectsMadeCurrent() override;

 protected:
  // What the screen shows at the pixel now.
  virtual std::uint32_t ReadPixel(int x, int y) = 0;
  // Everything the platform has to do is done and the server has handled what it sent.
  void Settle();

 private:
  platform::Platform& platform_;
};

}  // namespace platform_contract
