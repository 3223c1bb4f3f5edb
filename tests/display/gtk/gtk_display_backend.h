// The GTK program on a private Xvfb of its own for each test, on a desktop of scale 1.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "program_on_display.h"
#include "xvfb.h"

namespace display_test {

class GtkBackend : public DisplayBackend {
 public:
  GtkBackend();

  display_probe::XClient& X() override { return *client_; }
  std::unique_ptr<display_probe::Process> StartProgram() override;
  std::optional<display_probe::WindowInfo> FindMenu(
      const std::vector<display_probe::WindowInfo>& mapped) override;
  // With the keys: Down picks the first command, Up the last.
  void Choose(const display_probe::WindowInfo& menu, Command command) override;

  display_probe::Xvfb& Server() { return *server_; }
  // Changes to the environment of the programs started from now on, as Process takes them.
  void ChangeEnvironment(std::vector<std::string> changes) { changes_ = std::move(changes); }
  // Drops the connection, so the server can be stopped under the program.
  void Disconnect() { client_.reset(); }

 private:
  std::unique_ptr<display_probe::Xvfb> server_;
  std::unique_ptr<display_probe::XClient> client_;
  std::vector<std::string> changes_;
};

}  // namespace display_test
