/*
 * Runs a private gnome-shell from a script beside two D-Bus daemons, then drives it through a
 * control client that reads commands from a named pipe. The constructor's order matters: bus files
 * and script, shell, display name and authority, control client, first screenshot. After that,
 * input and screenshots go through Control, one command and one answer line at a time, with
 * answers_ keeping the two in step. Programs under test get the environment that ClientEnvironment
 * builds from the values found during startup.
 */
#include "gnome_session.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "session_namespace.h"
#include "wait.h"

namespace display_probe {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Returns the full path of the first match in directory order, or an empty string when nothing
// matches or the directory cannot be opened.
std::string FileStartingWith(const std::string& directory, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename();
    if (name.starts_with(prefix)) return entry.path();
  }
  return "";
}

Image ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw std::runtime_error("screenshot " + path + " is no PNG");
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("screenshot " + path + " cannot be read");
  }
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.reserve(rgb.size() / 3);
  // Three bytes become one 0xRRGGBB value: 0x12, 0x34, 0x56 give 0x123456, so tests can compare
  // pixels with plain colour constants.
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    image.pixels.push_back(std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 |
                           rgb[i + 2]);
  }
  return image;
}

}  // namespace

GnomeSession::GnomeSession(int width, int height, const std::string& shellControlPath)
    : user_("gnome-session") {
  // Both buses let every client call every service and start none: the shell asks the
  // system bus for logind and the like and goes on without them, and nothing is started
  // that could outlive the session (a document portal would leave a FUSE mount behind).
  for (const char* bus : {"system", "session"}) {
    std::ofstream(directory_ + "/" + bus + ".conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << directory_ << "/" << bus
        << "_bus</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
  }
  // The loop holds the shell back until both bus sockets exist. The trap is in single quotes, so
  // $s is expanded only when TERM arrives, by which time it holds the shell's process id; the
  // script then waits for the shell to finish before it goes on. The final wait keeps the script
  // alive as long as the shell runs.
  const std::string script =
      "d=" + directory_ +
      "\n"
      "dbus-daemon --config-file=$d/system.conf --nofork --nopidfile &\n"
      "dbus-daemon --config-file=$d/session.conf --nofork --nopidfile &\n"
      "while [ ! -S $d/system_bus ] || [ ! -S $d/session_bus ]; do sleep 0.05; done\n"
      "trap 'kill -TERM $s; wait $s' TERM\n"
      "DBUS_SYSTEM_BUS_ADDRESS=unix:path=$d/system_bus "
      "DBUS_SESSION_BUS_ADDRESS=unix:path=$d/session_bus "
      "gnome-shell --headless --wayland --virtual-monitor " +
      std::to_string(width) + "x" + std::to_string(height) + " &\ns=$!\nwait $s\n";
  const std::string scriptPath = directory_ + "/session.sh";
  std::ofstream(scriptPath) << script;
  const std::vector<std::string> argv = InASessionNamespace(user_.AsUser({"sh", scriptPath}));
  shell_ = std::make_unique<Process>(
      argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                                     "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"});
  // The shell names Xwayland's display as it starts it.
  const std::string named = "Using public X11 display ";
  const bool ready = WaitUntil(
      [&] {
        // Looked up again on each poll, because the authority file, the display line and the
        // Wayland socket need not appear together, and clients need all three.
        xAuthority_ = FileStartingWith(directory_, ".mutter-Xwaylandauth.");
        const std::string output = shell_->Output();
        const std::size_t at = output.find(named);
        if (at == std::string::npos || xAuthority_.empty()) return false;
        // The name ends at the first comma, space or newline, so "Using public X11 display :1, "
        // yields ":1".
        xDisplay_ = output.substr(at + named.size(),
                                  output.find_first_of(", \n", at + named.size()) -
                                      (at + named.size()));
        return fs::exists(directory_ + "/wayland-0");
      },
      30s);
  if (!ready) {
    throw std::runtime_error("gnome-shell did not start (is the gnome-shell package "
                             "installed?)\n" + shell_->Output());
  }
  // Set in the test's own process, so it must happen before the test opens an X connection to this
  // display.
  setenv("XAUTHORITY", xAuthority_.c_str(), 1);

  const std::string fifo = directory_ + "/control";
  if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("gnome session: no control pipe");
  user_.HandOver(fifo);
  const std::string control = user_.Install(shellControlPath);
  control_ = std::make_unique<Process>(
      user_.AsUser({"sh", "-c",
              "exec " + control + " " + std::to_string(width) + " " + std::to_string(height) +
                  " < " + fifo}),
      ClientEnvironment());
  // Opening a pipe for writing blocks until a reader has it open, so the client has to be started
  // first. O_CLOEXEC keeps programs started later from holding the write end, which would deny the
  // client its end of input when the destructor closes it.
  controlInput_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  // The shell's interfaces come up a little after Xwayland.
  if (!WaitUntil([&] { return control_->Output().find("ready\n") != std::string::npos; }, 30s)) {
    throw std::runtime_error("the shell's remote desktop does not answer: " + control_->Output());
  }
  answers_ = 0;
  if (!WaitUntil(
          [&] {
            // A refused or unreadable screenshot only means another try until the time limit. The
            // failed command still counts in answers_, because its error reply is a line of output
            // too.
            try {
              Screenshot();
              return true;
            } catch (const std::runtime_error&) {
              return false;
            }
          },
          20s)) {
    throw std::runtime_error("the shell takes no screenshot: " + control_->Output());
  }
}

GnomeSession::~GnomeSession() {
  // Closing the pipe gives the client end of input, and the client goes before the shell it talks
  // to. The user_ member is destroyed after this body, so its directory outlasts both processes.
  if (controlInput_ >= 0) close(controlInput_);
  control_.reset();
  // Asked to end, the shell takes Xwayland and its sockets away.
  if (shell_) {
    EndSession(*shell_);
    shell_.reset();
  }
}

std::unique_ptr<Process> GnomeSession::Start(const std::string& executable,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment) {
  std::vector<std::string> variables = ClientEnvironment();
  variables.insert(variables.end(), environment.begin(), environment.end());
  return user_.Start(executable, arguments, variables);
}

Image GnomeSession::Screenshot() {
  const std::string path = directory_ + "/screenshot.png";
  std::error_code ignored;
  // With the old picture gone, a shot that writes no file fails in ReadPng instead of passing off
  // the previous image as new.
  fs::remove(path, ignored);
  Control("shot " + path);
  return ReadPng(path);
}

void GnomeSession::Press(int x, int y, int button) {
  // Control returns only after the client's answer, so the move has been acknowledged before the
  // button goes down, and the press before the release.
  MovePointer(x, y);
  Control("button " + std::to_string(button) + " 1");
  Control("button " + std::to_string(button) + " 0");
}

void GnomeSession::MovePointer(int x, int y) {
  Control("move " + std::to_string(x) + " " + std::to_string(y));
}

void GnomeSession::PressKey(unsigned keysym) { Control("key " + std::to_string(keysym)); }

// Sends one line and blocks until its answer arrives; a short write, ten seconds of silence or an
// answer other than "ok" throws.
void GnomeSession::Control(const std::string& command) {
  const std::string line = command + "\n";
  if (write(controlInput_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("the control client is gone: " + control_->Output());
  }
  ++answers_;
  std::string output;
  const auto answered = [&] {
    output = control_->Output();
    const std::size_t lines = static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n'));
    // For the first command answers_ is 1, so two lines are awaited: "ready" and the answer.
    return lines >= answers_ + 1;  // its "ready" first
  };
  if (!WaitUntil(answered, 10s)) throw std::runtime_error(command + ": no answer");
  // The search starts before the closing newline to find the one that ends the previous line: in
  // "ready\nok\n" it starts at index 7, finds index 5 and leaves "ok\n".
  const std::size_t last = output.rfind('\n', output.size() - 2);
  const std::string answer = output.substr(last == std::string::npos ? 0 : last + 1);
  if (answer != "ok\n") throw std::runtime_error(command + ": " + answer);
}

// Usable only once the constructor has found xDisplay_ and xAuthority_; the control client and the
// programs under test share these settings.
std::vector<std::string> GnomeSession::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + directory_,
          "HOME=" + directory_,
          "WAYLAND_DISPLAY=wayland-0",
          "DISPLAY=" + xDisplay_,
          "XAUTHORITY=" + xAuthority_,
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + directory_ + "/session_bus",
          "NO_AT_BRIDGE=1"};
}

}  // namespace display_probe
