// What a test reads from and does to an X display: the top-level windows, their SHAPE
// rectangles, the pixels on screen, and pointer and key input through XTest.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace display_probe {

// Pixels; right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  auto operator<=>(const Rect&) const = default;
};

struct WindowInfo {
  unsigned long id = 0;
  std::string name;  // _NET_WM_NAME, else WM_NAME, as UTF-8; "" when it has neither
  int x = 0, y = 0, width = 0, height = 0;  // on the root
  bool mapped = false;
  bool overrideRedirect = false;
};

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class ShapeKind { kBounding, kInput };

class XClient {
 public:
  // Connects to the display (for example Xvfb::Name()). Throws std::runtime_error when it
  // cannot. X errors on this connection (a window that went away meanwhile) are ignored.
  explicit XClient(const std::string& displayName);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  ::Display* Raw() const { return display_; }
  int ScreenWidth() const;
  int ScreenHeight() const;

  // The children of the root window, mapped or not, bottom of the stacking order first.
  std::vector<WindowInfo> TopLevels();
  // The top-level windows of that exact name, bottom first.
  std::vector<WindowInfo> Named(const std::string& name);
  // The topmost mapped top-level window of that name, if any.
  std::optional<WindowInfo> MappedNamed(const std::string& name);
  // Whether key presses go to the window or one inside it.
  bool HasFocus(unsigned long window);
  // The windows a window manager manages (_NET_CLIENT_LIST), and the one of them under
  // that _NET_WM_NAME, if any.
  std::vector<unsigned long> Managed();
  std::optional<unsigned long> ManagedNamed(const std::string& name);
  // A window of that name in a mapped window manager's frame, for one that keeps no client
  // list (Weston).
  std::optional<unsigned long> FramedNamed(const std::string& name);

  // The window's SHAPE rectangles in window coordinates, as the server holds them; an
  // unshaped window gives its whole rectangle, a window that is gone gives none.
  std::vector<Rect> Shape(unsigned long window, ShapeKind kind = ShapeKind::kBounding);

  // What the screen shows in that rectangle of the root, cut to the screen.
  Image Grab(int x, int y, int width, int height);
  Image GrabScreen();

  // Moves the pointer to the screen pixel, then presses and releases the button there
  // (1 left, 2 middle, 3 right).
  void Click(int x, int y, int button);
  void MovePointer(int x, int y);
  // Drags with the left button from one screen pixel to another, in steps a little apart
  // in time, as a hand does: a window's move loop follows it.
  void Drag(int fromX, int fromY, int toX, int toY);
  // Presses and releases the key of the keysym name ("Return", "Escape", "Down", ...).
  void PressKey(const std::string& keysymName);
  // Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW).
  void RequestClose(unsigned long window);
  // Waits until the server has handled every request sent so far.
  void Sync();

  // Fills the root with one colour, as a wallpaper setter does: its background and the
  // pixmap compositors draw the desktop from (_XROOTPMAP_ID), kept while this client lives.
  void SetWallpaper(std::uint32_t colour);
  // Whether a compositing manager holds the screen's _NET_WM_CM_S selection.
  bool CompositorRunning();

 private:
  ::Display* display_;
};

}  // namespace display_probe
