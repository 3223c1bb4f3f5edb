// What a test asks of a running GNOME Shell, through its own D-Bus interfaces: screenshots
// and a pointer of mutter's remote desktop. It stays running, since mutter ends a remote
// desktop session with the client that made it, and answers one command a line on
// standard input with one line on standard output ("ok" or "error ..."):
//
//   shell_control WIDTH HEIGHT      (the screen's size in logical pixels)
//
//   shot PATH           a PNG of the whole screen, as the shell composes it
//   move X Y            the pointer to the logical pixel
//   button N 1|0        presses (1) or releases (0) the button (1 left, 2 middle, 3 right)
//   key KEYSYM          presses and releases the key (an X keysym, in decimal)
//
// GNOME Shell takes screenshots only for a few of its own services: this holds the name of
// one of them, the screenshot tool's.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kSessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";
// Far beyond any screen: the pointer stops at its bottom-right corner. (At the top-left one
// the shell's hot corner holds it.)
constexpr double kFarAway = 100000;

GVariant* Call(GDBusConnection* bus, const char* destination, const char* path,
               const char* interface, const char* method, GVariant* arguments,
               std::string* error) {
  GError* failure = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, destination, path, interface, method,
                                                arguments, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                10000, nullptr, &failure);
  if (!reply) {
    *error = failure->message;
    g_error_free(failure);
  }
  return reply;
}

bool Done(GVariant* reply) {
  if (reply) g_variant_unref(reply);
  return reply != nullptr;
}

class Shell {
 public:
  Shell(GDBusConnection* bus, int width, int height) : bus_(bus), width_(width), height_(height) {}

  bool Start(std::string* error) {
    GVariant* name = Call(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "RequestName",
                          g_variant_new("(su)", "org.gnome.Screenshot", 4u), error);
    if (!Done(name)) return false;
    GVariant* session = Call(bus_, kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                             kRemoteDesktop, "CreateSession", nullptr, error);
    if (!session) return false;
    const gchar* path = nullptr;
    g_variant_get(session, "(&o)", &path);
    session_ = path;
    g_variant_unref(session);
    if (!Done(Call(bus_, kRemoteDesktop, session_.c_str(), kSessionInterface, "Start", nullptr,
                   error))) {
      return false;
    }
    return Move(kFarAway, kFarAway, error);
  }

  bool Screenshot(const std::string& path, std::string* error) {
    GVariant* reply = Call(bus_, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                           "org.gnome.Shell.Screenshot", "Screenshot",
                           g_variant_new("(bbs)", FALSE, FALSE, path.c_str()), error);
    if (!reply) return false;
    gboolean success = FALSE;
    g_variant_get(reply, "(b&s)", &success, nullptr);
    g_variant_unref(reply);
    if (!success) *error = "the shell took no screenshot";
    return success;
  }

  // The remote pointer moves only by steps; from the corner it reaches any pixel exactly.
  bool MoveTo(double x, double y, std::string* error) {
    if (!Move(kFarAway, kFarAway, error)) return false;
    return Move(x - (width_ - 1), y - (height_ - 1), error);
  }

  bool Button(int button, bool pressed, std::string* error) {
    constexpr int kLeftCode = 0x110;  // BTN_LEFT; then BTN_RIGHT, BTN_MIDDLE
    const int code = button == 1 ? kLeftCode : button == 3 ? kLeftCode + 1 : kLeftCode + 2;
    return Done(Call(bus_, kRemoteDesktop, session_.c_str(), kSessionInterface,
                     "NotifyPointerButton", g_variant_new("(ib)", code, pressed), error));
  }

  bool Key(unsigned keysym, std::string* error) {
    for (const bool pressed : {true, false}) {
      if (!Done(Call(bus_, kRemoteDesktop, session_.c_str(), kSessionInterface,
                     "NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, static_cast<gboolean>(pressed)), error))) {
        return false;
      }
    }
    return true;
  }

 private:
  bool Move(double dx, double dy, std::string* error) {
    return Done(Call(bus_, kRemoteDesktop, session_.c_str(), kSessionInterface,
                     "NotifyPointerMotionRelative", g_variant_new("(dd)", dx, dy), error));
  }

  GDBusConnection* bus_;
  int width_, height_;  // the screen's, in logical pixels
  std::string session_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("error usage: shell_control WIDTH HEIGHT\n");
    return 2;
  }
  GError* failure = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (!bus) {
    std::printf("error %s\n", failure->message);
    return 1;
  }
  Shell shell(bus, std::atoi(argv[1]), std::atoi(argv[2]));
  std::string error;
  // The shell offers its interfaces a little after it has come up.
  const gint64 end = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
  while (!shell.Start(&error)) {
    if (g_get_monotonic_time() > end) {
      std::printf("error %s\n", error.c_str());
      return 1;
    }
    g_usleep(G_USEC_PER_SEC / 5);
  }
  std::printf("ready\n");
  std::fflush(stdout);

  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    bool done = false;
    error.clear();
    if (command == "shot") {
      std::string path;
      words >> path;
      done = shell.Screenshot(path, &error);
    } else if (command == "move") {
      double x = 0, y = 0;
      words >> x >> y;
      done = shell.MoveTo(x, y, &error);
    } else if (command == "button") {
      int button = 0, pressed = 0;
      words >> button >> pressed;
      done = shell.Button(button, pressed != 0, &error);
    } else if (command == "key") {
      unsigned keysym = 0;
      words >> keysym;
      done = shell.Key(keysym, &error);
    } else {
      error = "unknown command " + command;
    }
    if (done) {
      std::printf("ok\n");
    } else {
      std::printf("error %s\n", error.c_str());
    }
    std::fflush(stdout);
  }
  g_object_unref(bus);
  return 0;
}
