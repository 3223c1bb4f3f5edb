/*
 * Runs a private sway as a child process and drives it through short-lived helper programs. The
 * constructor writes the config, starts sway, waits for its two sockets, starts a pointer client
 * that stays running, and then retries screenshots until one works. After that, screenshots,
 * pointer moves and sway messages each go through Run, which starts one program in the session,
 * waits for it and throws if it fails. The order matters: the client environment is built from
 * socket names that exist only once sway is up.
 */
#include "sway_session.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "wait.h"

namespace display_probe {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The first socket in the directory whose name starts so, or "".
std::string SocketNamed(const std::string& directory, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename();
    // The socket check passes over the lock file libwayland keeps beside its socket, such as
    // wayland-1.lock. A directory that cannot be read gives "" rather than an exception.
    if (name.starts_with(prefix) && entry.is_socket()) return name;
  }
  return "";
}

// A binary PPM as grim writes it: "P6\n<width> <height>\n255\n" and RGB triples.
Image ReadPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  file >> magic >> width >> height >> maximum;
  // Extraction stops right after 255; the single whitespace byte that ends the header must go too,
  // or every colour would shift by one byte.
  file.get();
  if (!file || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) {
    throw std::runtime_error("screenshot " + path + " is no 8-bit PPM");
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("screenshot " + path + " is cut short");
  Image image{width, height, {}};
  image.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Packs to 0xRRGGBB: the bytes 0x40, 0x60, 0x80 become 0x406080.
    image.pixels.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 |
                           bytes[i + 2]);
  }
  return image;
}

}  // namespace

SwaySession::SwaySession(int width, int height, const std::string& virtualPointerPath, int scale)
    : user_("sway-session"), logicalWidth_(width / scale), logicalHeight_(height / scale) {
  const std::string config = directory_ + "/config";
  std::ofstream(config) << "output HEADLESS-1 resolution " << width << "x" << height << " scale "
                        << scale << "\n"
                        << "xwayland disable\n"
                        << "default_border none\n"
                        << "focus_follows_mouse no\n";
  // The bare names at the end unset what the caller's own desktop session may have left in the
  // environment.
  sway_ = std::make_unique<Process>(
      user_.AsUser({"sway", "-c", config}),
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + directory_, "HOME=" + directory_,
                               "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                               "WLR_LIBINPUT_NO_DEVICES=1", "DISPLAY", "WAYLAND_DISPLAY",
                               "SWAYSOCK", "XDG_CONFIG_HOME"});
  const bool ready = WaitUntil(
      [&] {
        waylandDisplay_ = SocketNamed(directory_, "wayland-");
        // Both sockets must be there, since ClientEnvironment names both.
        return !waylandDisplay_.empty() && !SocketNamed(directory_, "sway-ipc.").empty();
      },
      10s);
  if (!ready) {
    const std::string output = sway_->Output();
    throw std::runtime_error("sway did not start (is the sway package installed?)\n" + output);
  }
  virtualPointer_ = user_.Install(virtualPointerPath);
  // Given only a size, the client holds its device and sends no press.
  pointerDevice_ = std::make_unique<Process>(
      user_.AsUser({virtualPointer_, std::to_string(logicalWidth_), std::to_string(logicalHeight_)}),
      ClientEnvironment());
  // The output exists once it can be shot.
  if (!WaitUntil(
          [&] {
            try {
              // Run throws while grim still fails, which here only means another try.
              Screenshot();
              return true;
            } catch (const std::runtime_error&) {
              return false;
            }
          },
          10s)) {
    throw std::runtime_error("sway's output cannot be shot (is the grim package installed?)");
  }
}

SwaySession::~SwaySession() {
  // The pointer client goes first, while its compositor still runs. Sway then has five seconds to
  // end on SIGTERM before it is killed.
  pointerDevice_.reset();
  if (sway_) {
    sway_->Signal(SIGTERM);
    if (!sway_->Wait(5s)) sway_->Kill();
    sway_.reset();
  }
}

std::unique_ptr<Process> SwaySession::Start(const std::string& executable,
                                            const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment) {
  std::vector<std::string> variables = ClientEnvironment();
  variables.insert(variables.end(), environment.begin(), environment.end());
  return user_.Start(executable, arguments, variables);
}

Image SwaySession::Screenshot() {
  const std::string path = directory_ + "/screenshot.ppm";
  // Run returns only once grim has exited with 0, so the file read next is this shot and not the
  // previous one at the same path.
  Run({"grim", "-t", "ppm", path});
  return ReadPpm(path);
}

void SwaySession::Press(int x, int y, const std::string& button) {
  MovePointer(x, y, button);
  ParkPointer();
}

void SwaySession::ParkPointer() { MovePointer(0, 0, "none"); }

void SwaySession::MovePointer(int x, int y, const std::string& button) {
  // Positions are logical: 1280 device pixels at scale 2 leave x from 0 to 639. The client refuses
  // a position outside, and Run throws.
  Run({virtualPointer_, std::to_string(logicalWidth_), std::to_string(logicalHeight_),
       std::to_string(x), std::to_string(y), button});
}

std::string SwaySession::Message(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"swaymsg"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Run(argv);
}

std::vector<std::string> SwaySession::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + directory_,
          "HOME=" + directory_,
          "WAYLAND_DISPLAY=" + waylandDisplay_,
          "SWAYSOCK=" + directory_ + "/" + SocketNamed(directory_, "sway-ipc."),
          "DISPLAY",
          "NO_AT_BRIDGE=1"};
}

std::string SwaySession::Run(const std::vector<std::string>& argv) {
  Process process(user_.AsUser(argv), ClientEnvironment());
  const std::optional<int> status = process.Wait(10s);
  // An empty status, meaning the wait ran out, also differs from 0, so both failures land here.
  if (status != 0) {
    throw std::runtime_error(argv[0] + (status ? " failed: " : " did not finish: ") +
                             process.Output());
  }
  return process.Output();
}

}  // namespace display_probe
