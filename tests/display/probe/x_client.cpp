/*
 * Wraps one Xlib connection for reading windows, properties, shapes and pixels and for sending
 * input. The window lookups build on each other: TopLevels lists the root's children, Named
 * filters them and MappedNamed picks from the top, while ManagedNamed starts from the window
 * manager's list and FramedNamed looks one level inside the top-levels. The constructor installs a
 * handler that swallows X errors, so a failed query shows in its return value or in outputs left
 * at their initial values. The input methods end in Sync, so the server has handled their requests
 * when they return.
 */
#include "x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace display_probe {

namespace {

// Xlib's default handler ends the process; with this one, a request on a window destroyed
// meanwhile just fails.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

std::string NetWmName(::Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string name;
  // The length counts 32-bit units, so up to 16384 bytes are read. A property of another type
  // still gives Success, but with no items, hence the check of the type.
  if (XGetWindowProperty(display, window, netWmName, 0, 4096, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data && type == utf8 && format == 8) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return name;
}

std::string WmName(::Display* display, Window window) {
  XTextProperty property{};
  std::string name;
  if (!XGetWMName(display, window, &property) || !property.value) return name;
  char** list = nullptr;
  int count = 0;
  // Failures are negative, while a positive result counts characters that could not be converted;
  // >= Success therefore also accepts a partly converted name.
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list &&
      count > 0) {
    name = list[0];
  }
  if (list) XFreeStringList(list);
  XFree(property.value);
  return name;
}

// Counts the zero bits below the lowest set bit: 0xFF00 gives 8. A zero mask gives 0 rather than
// looping forever.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

XClient::XClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  if (!display_) throw std::runtime_error("cannot connect to X display " + displayName);
  // Xlib keeps one error handler for the whole process, so this also applies to any other display
  // connection in it.
  XSetErrorHandler(IgnoreError);
}

// Closing the connection also makes the server free this client's resources, the pixmap from
// SetWallpaper among them.
XClient::~XClient() { XCloseDisplay(display_); }

int XClient::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }

int XClient::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

std::vector<WindowInfo> XClient::TopLevels() {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<WindowInfo> windows;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return windows;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    // A window destroyed since XQueryTree has no attributes and is left out.
    if (!XGetWindowAttributes(display_, children[i], &attributes)) continue;
    WindowInfo info;
    info.id = children[i];
    info.name = NetWmName(display_, children[i]);
    if (info.name.empty()) info.name = WmName(display_, children[i]);
    info.x = attributes.x;
    info.y = attributes.y;
    info.width = attributes.width;
    info.height = attributes.height;
    info.mapped = attributes.map_state != IsUnmapped;
    info.overrideRedirect = attributes.override_redirect;
    windows.push_back(std::move(info));
  }
  if (children) XFree(children);
  return windows;
}

std::vector<WindowInfo> XClient::Named(const std::string& name) {
  std::vector<WindowInfo> windows = TopLevels();
  std::erase_if(windows, [&](const WindowInfo& window) { return window.name != name; });
  return windows;
}

std::optional<WindowInfo> XClient::MappedNamed(const std::string& name) {
  std::vector<WindowInfo> windows = Named(name);
  // The list runs from bottom to top, so walking it backwards meets the topmost window first.
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (window->mapped) return *window;
  }
  return std::nullopt;
}

bool XClient::HasFocus(unsigned long window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // The focus may sit in a child, so this climbs from it through the parents. None and PointerRoot
  // are not real windows and end the search with false, as does passing the root, whose parent is
  // 0.
  for (Window inside = focus; inside != 0 && inside != PointerRoot;) {
    if (inside == window) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, inside, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    inside = parent;
  }
  return false;
}

namespace {

// Calls `use` with the property's data, count and format, where the window has it.
template <typename Use>
void WithProperty(Display* display, Window window, const char* name, Atom type, Use&& use) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False,
                         type, &actualType, &format, &count, &after, &data) == Success &&
      data) {
    // The buffer is freed as soon as `use` returns, so a callback must copy what it wants to keep.
    use(data, count, format);
  }
  if (data) XFree(data);
}

}  // namespace

std::vector<unsigned long> XClient::Managed() {
  std::vector<unsigned long> clients;
  WithProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW,
               [&](unsigned char* data, unsigned long count, int format) {
                 if (format != 32) return;
                 const auto* ids = reinterpret_cast<const unsigned long*>(data);
                 clients.assign(ids, ids + count);
               });
  return clients;
}

std::optional<unsigned long> XClient::ManagedNamed(const std::string& name) {
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  for (const unsigned long client : Managed()) {
    std::string clientName;
    WithProperty(display_, client, "_NET_WM_NAME", utf8,
                 [&](unsigned char* data, unsigned long count, int) {
                   clientName.assign(reinterpret_cast<const char*>(data), count);
                 });
    if (clientName == name) return client;
  }
  return std::nullopt;
}

// Searches the direct children of each mapped top-level, lowest frame first, and compares WM_NAME
// only. The id returned is the child's, not the frame's.
std::optional<unsigned long> XClient::FramedNamed(const std::string& name) {
  for (const WindowInfo& frame : TopLevels()) {
    if (!frame.mapped) continue;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, frame.id, &root, &parent, &children, &count)) continue;
    // Copying the ids lets the Xlib list be freed before the early return in the loop below.
    const std::vector<Window> framed(children, children + count);
    if (children) XFree(children);
    for (const Window child : framed) {
      if (WmName(display_, child) == name) return child;
    }
  }
  return std::nullopt;
}

std::vector<Rect> XClient::Shape(unsigned long window, ShapeKind kind) {
  int count = 0;
  int ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(
      display_, window, kind == ShapeKind::kBounding ? ShapeBounding : ShapeInput, &count,
      &ordering);
  std::vector<Rect> result;
  // When the request fails, count keeps its 0 and the null pointer is not touched.
  for (int i = 0; i < count; ++i) {
    const XRectangle& r = rectangles[i];
    // XRectangle has a position and a size, Rect has exclusive edges: x 10 with width 20 becomes
    // left 10, right 30.
    result.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  if (rectangles) XFree(rectangles);
  return result;
}

Image XClient::Grab(int x, int y, int width, int height) {
  // XGetImage fails on a root rectangle that reaches off the screen, so it is clipped first: x -10
  // with width 50 leaves columns 0 to 39. The image is then smaller than asked, and its pixel (0,
  // 0) is the clipped corner. A rectangle wholly outside gives an empty image.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + width, ScreenWidth());
  const int bottom = std::min(y + height, ScreenHeight());
  Image image;
  if (right <= left || bottom <= top) return image;
  XImage* shot = XGetImage(display_, DefaultRootWindow(display_), left, top,
                           static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top),
                           AllPlanes, ZPixmap);
  if (!shot) return image;
  image.width = right - left;
  image.height = bottom - top;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  // The masks tell where each channel sits in a pixel. With a green mask of 0xFF00, pixel 0x123456
  // gives 0x3400, shifted down by 8 to 0x34. The packing below needs channels of eight bits to
  // fill their bytes.
  const int redShift = ShiftOf(shot->red_mask);
  const int greenShift = ShiftOf(shot->green_mask);
  const int blueShift = ShiftOf(shot->blue_mask);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const unsigned long pixel = XGetPixel(shot, column, row);
      const auto red = static_cast<std::uint32_t>((pixel & shot->red_mask) >> redShift);
      const auto green = static_cast<std::uint32_t>((pixel & shot->green_mask) >> greenShift);
      const auto blue = static_cast<std::uint32_t>((pixel & shot->blue_mask) >> blueShift);
      image.pixels.push_back(red << 16 | green << 8 | blue);
    }
  }
  XDestroyImage(shot);
  return image;
}

Image XClient::GrabScreen() { return Grab(0, 0, ScreenWidth(), ScreenHeight()); }

void XClient::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Sync();
}

void XClient::Click(int x, int y, int button) {
  // A fake button event carries no position and happens where the pointer is, so the move must
  // come first.
  MovePointer(x, y);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void XClient::Drag(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 10;
  MovePointer(fromX, fromY);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Sync();
  for (int step = 1; step <= kSteps; ++step) {
    // Ten pauses stretch the drag to at least 300 ms, leaving the window's owner time to react
    // between moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Each position is computed from the start, so rounding does not add up and the last step
    // lands exactly on the target: 0 to 25 goes 2, 5, 7 and so on to 25.
    MovePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  }
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Sync();
}

void XClient::PressKey(const std::string& keysymName) {
  const KeySym keysym = XStringToKeysym(keysymName.c_str());
  if (keysym == NoSymbol) throw std::invalid_argument("unknown keysym " + keysymName);
  // Only the key itself is pressed, without modifiers, so a keysym that needs Shift yields its
  // key's unshifted meaning.
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  Sync();
}

void XClient::RequestClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever it selected. That client still has to act on it, so the window may well exist when
  // this returns.
  XSendEvent(display_, window, False, NoEventMask, &event);
  Sync();
}

void XClient::Sync() { XSync(display_, False); }

void XClient::SetWallpaper(std::uint32_t colour) {
  const int screen = DefaultScreen(display_);
  const Window root = RootWindow(display_, screen);
  // One pixel is enough, because a background pixmap is tiled over the whole window.
  const Pixmap tile = XCreatePixmap(display_, root, 1, 1, DefaultDepth(display_, screen));
  const GC gc = XCreateGC(display_, tile, 0, nullptr);
  // The colour is used as a raw pixel value, so 0x00RRGGBB holds for a TrueColor visual with the
  // channels in that order.
  XSetForeground(display_, gc, colour);
  XFillRectangle(display_, tile, gc, 0, 0, 1, 1);
  XFreeGC(display_, gc);
  // The properties pass the pixmap's id to other clients, so the pixmap must outlive this call and
  // only the GC is freed.
  for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
    XChangeProperty(display_, root, XInternAtom(display_, name, False), XA_PIXMAP, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&tile), 1);
  }
  XSetWindowBackgroundPixmap(display_, root, tile);
  // Setting a background does not repaint the window; clearing it does.
  XClearWindow(display_, root);
  XSync(display_, False);
}

bool XClient::CompositorRunning() {
  // The selection's name ends in the screen number: screen 0 gives _NET_WM_CM_S0.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display_));
  return XGetSelectionOwner(display_, XInternAtom(display_, name.c_str(), False)) != None;
}

}  // namespace display_probe
