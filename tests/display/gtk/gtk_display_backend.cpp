/*
 * Runs the program on an X server that the backend owns and works its menu through a separate
 * client connection. The server is made first, since the client and each started program take its
 * name.
 */
#include "gtk_display_backend.h"

#include "gtk_menu.h"

namespace display_test {

GtkBackend::GtkBackend()
    : server_(std::make_unique<display_probe::Xvfb>(kScreenWidth, kScreenHeight)),
      client_(std::make_unique<display_probe::XClient>(server_->Name())) {}

std::unique_ptr<display_probe::Process> GtkBackend::StartProgram() {
  std::vector<std::string> environment{"DISPLAY=" + server_->Name(), "WAYLAND_DISPLAY",
                                       "GDK_SCALE", "NO_AT_BRIDGE=1"};
  // The test's own changes follow the defaults in the list.
  environment.insert(environment.end(), changes_.begin(), changes_.end());
  return std::make_unique<display_probe::Process>(std::vector<std::string>{GLIMMERFALL_PATH},
                                                  environment);
}

std::optional<display_probe::WindowInfo> GtkBackend::FindMenu(
    const std::vector<display_probe::WindowInfo>& mapped) {
  return GtkMenu(mapped);
}

void GtkBackend::Choose(const display_probe::WindowInfo&, Command command) {
  // Whatever is not kVersionBox goes to Up; the menu window passed in plays no part.
  client_->PressKey(command == Command::kVersionBox ? "Down" : "Up");
  client_->PressKey("Return");
}

std::unique_ptr<DisplayBackend> MakeDisplayBackend() { return std::make_unique<GtkBackend>(); }

}  // namespace display_test
