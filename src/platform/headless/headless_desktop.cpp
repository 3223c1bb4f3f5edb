/*
 * Simulates a desktop in memory: it keeps windows, stacks the surfaces that show them, answers
 * which window lies under a point and composes the screen into an image. Tool windows are handed
 * to model_, which supplies the layers and press targets of their surfaces; other windows have a
 * surface marked with ownWindow and are drawn from their own pixels. windows_ is sorted by handle,
 * and zOrder_ lists the ids in surfaces_ from bottom to top, so both containers must change
 * together. Window bounds are in logical pixels, surface boxes and shapes in device pixels, and
 * settings_.scale converts between them.
 */
#include "platform/headless/headless_desktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/headless/compositor.h"
#include "platform/headless/headless_platform_window.h"

namespace headless {
namespace {

std::vector<gdi::RECT> RectanglesOf(const gdi_pixman::Region& region) {
  std::vector<gdi::RECT> result;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*region.get()))
    result.push_back({box.x1, box.y1, box.x2, box.y2});
  return result;
}

// For bisecting the windows by handle.
constexpr auto kBeforeHandle = [](const auto& entry, gdi::HWND hwnd) { return entry.first < hwnd; };

}  // namespace

namespace {

// The work area must lie wholly on the screen: with a height of 1080 and a top of 30, a work area
// of 1050 passes and 1051 throws.
void CheckScreen(const DesktopSettings& settings) {
  if (settings.screenWidth <= 0 || settings.screenHeight <= 0 ||
      settings.workAreaHeight < 1 || settings.workAreaTop < 0 ||
      settings.workAreaTop + settings.workAreaHeight > settings.screenHeight ||
      settings.twipsPerPixel <= 0) {
    throw std::invalid_argument("headless desktop: impossible screen settings");
  }
}

}  // namespace

HeadlessDesktop::HeadlessDesktop(DesktopSettings settings) : settings_(settings) {
  CheckScreen(settings_);
  ScaleChanged();
}

// The model is given the screen in device pixels, so its box has to be worked out again whenever
// the size or the scale changes.
void HeadlessDesktop::ScaleChanged() {
  model_.ScaleChanged();
  model_.SetScreen(settings_.scale.ToDevice(
      platform::Box{0, 0, settings_.screenWidth, settings_.screenHeight}));
}

void HeadlessDesktop::ChangeScreen(int width, int height, int workAreaHeight,
                                   platform::DeviceScale scale) {
  // The changes are made and checked on a copy, so a throw leaves the old screen in force. The
  // work area's top is carried over and must still fit the new height.
  DesktopSettings changed = settings_;
  changed.screenWidth = width;
  changed.screenHeight = height;
  changed.workAreaHeight = workAreaHeight;
  changed.scale = scale;
  CheckScreen(changed);
  settings_ = changed;
  ScaleChanged();
  // The change is queued as an input event instead of being reported from here, while the new
  // settings already hold.
  pending_.push_back({InputEvent::kScreenChange, 0, 0, 0, {}, {}});
}

HeadlessDesktop::~HeadlessDesktop() = default;

platform::ScreenMetrics HeadlessDesktop::Screen() {
  platform::ScreenMetrics metrics;
  metrics.width = settings_.screenWidth;
  metrics.height = settings_.screenHeight;
  metrics.twipsPerPixelX = settings_.twipsPerPixel;
  metrics.twipsPerPixelY = settings_.twipsPerPixel;
  metrics.cyCaption = platform::kCaptionHeight;
  // Negative for a work area shorter than the caption, as a window manager may report.
  metrics.cyFullScreen = settings_.workAreaHeight - platform::kCaptionHeight;
  metrics.workAreaHeight = settings_.workAreaHeight;
  metrics.workAreaTop = settings_.workAreaTop;
  return metrics;
}

// Virtual time, not the machine's: with a start of 100 seconds and nowMs_ at 1500 this gives
// 101.5.
double HeadlessDesktop::ClockSeconds() {
  return settings_.clockStartSeconds + static_cast<double>(nowMs_) / 1000.0;
}

// The search lives in the const overload. Casting const away is sound because this object is not
// const here.
HeadlessDesktop::PlatformWindow* HeadlessDesktop::Find(gdi::HWND window) {
  return const_cast<PlatformWindow*>(std::as_const(*this).Find(window));
}

const HeadlessDesktop::PlatformWindow* HeadlessDesktop::Find(gdi::HWND window) const {
  // A frame steps its fireworks in launch order, which is handle order, and looks each one's
  // window up a few times running: the window found last and the one after it come first.
  for (const std::size_t at : {lastFound_, lastFound_ + 1}) {
    // Removing windows can leave lastFound_ stale. Both the size and the handle are checked, so a
    // stale position costs a binary search but cannot give a wrong window.
    if (at < windows_.size() && windows_[at].first == window) {
      lastFound_ = at;
      return windows_[at].second.get();
    }
  }
  auto it = std::lower_bound(windows_.begin(), windows_.end(), window, kBeforeHandle);
  if (it == windows_.end() || it->first != window) return nullptr;
  lastFound_ = static_cast<std::size_t>(it - windows_.begin());
  return it->second.get();
}

// Hands out the slot itself, so a caller can put in or take out a region. The pointer holds until
// the window is removed; adding windows does not move it, as each window is allocated on its own.
std::unique_ptr<gdi_pixman::Region>* HeadlessDesktop::WindowRegionOf(gdi::HWND window) {
  PlatformWindow* w = Find(window);
  return w ? &w->region : nullptr;
}

int HeadlessDesktop::WindowRegionCount() const {
  return static_cast<int>(std::count_if(windows_.begin(), windows_.end(),
                                        [](const auto& entry) { return entry.second->region != nullptr; }));
}

void HeadlessDesktop::OnWindowRegionChanged(gdi::HWND window, bool) {
  const PlatformWindow* w = Find(window);
  if (!w) return;
  // No region is passed on as null, which is distinct from a region with no boxes.
  if (!w->region) {
    model_.SetShape(window, nullptr);
    return;
  }
  // shape_ is one buffer reused for every window, so its content lasts only until the next region
  // change.
  gdi_pixman::CopyBoxes(*w->region->get(), shape_);
  model_.SetShape(window, &shape_);
}

// Handles only grow, so appending keeps windows_ sorted, and the binary searches depend on that.
// The window gets no surface here; CreateWindow and ShowOwnWindow add it.
gdi::HWND HeadlessDesktop::AddWindow(platform::WindowListener* listener, WindowKind kind) {
  auto window = std::make_unique<PlatformWindow>();
  // Never reused, so a handle kept after its window went names nothing.
  window->hwnd = gdi::HWND{++lastWindowHandle_};
  window->listener = listener;
  window->kind = kind;
  gdi::HWND hwnd = window->hwnd;
  windows_.emplace_back(hwnd, std::move(window));  // the newest handle goes last
  return hwnd;
}

// An unknown handle is ignored. Only tool windows were entered in the model, so only they are
// taken out of it.
void HeadlessDesktop::RemoveWindow(gdi::HWND window) {
  auto it = std::lower_bound(windows_.begin(), windows_.end(), window, kBeforeHandle);
  if (it == windows_.end() || it->first != window) return;
  if (it->second->kind == WindowKind::kToolWindow) model_.Remove(window);
  windows_.erase(it);
  // A window's surface bears the number of its handle. For a window that was never shown there is
  // no such surface, and nothing is erased.
  Destroy(surfaces::SurfaceId{static_cast<std::intptr_t>(window)});
}

// Appends to zOrder_ without looking for an earlier entry, so the id should be new. When
// ShowOwnWindow repeats an id, the Raise that follows erases every occurrence and inserts one.
HeadlessDesktop::NativeSurface& HeadlessDesktop::AddSurface(surfaces::SurfaceId id,
                                                            gdi::HWND ownWindow) {
  NativeSurface& surface = surfaces_[id];
  surface.ownWindow = ownWindow;
  zOrder_.push_back(id);
  return surface;
}

surfaces::SurfaceId HeadlessDesktop::Create() {
  // Shared surfaces count downwards from zero and window handles count upwards, which keeps the
  // two kinds of id apart in surfaces_.
  const surfaces::SurfaceId id{-++lastSharedSurface_};
  AddSurface(id, {});
  return id;
}

void HeadlessDesktop::Destroy(surfaces::SurfaceId surface) {
  surfaces_.erase(surface);
  std::erase(zOrder_, surface);
}

// Directly below `upper`, or above every other window; menus stay on top of everything,
// as a system keeps them.
void HeadlessDesktop::Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) {
  // The surface must exist, as at() throws otherwise. Raising also makes it visible.
  NativeSurface& raised = surfaces_.at(surface);
  raised.visible = true;
  // Erased before the target position is looked up, since erasing would invalidate that iterator.
  std::erase(zOrder_, surface);
  const auto isMenu = [&](surfaces::SurfaceId other) {
    const gdi::HWND own = surfaces_.at(other).ownWindow;
    return own != gdi::HWND{} && Find(own)->kind == WindowKind::kMenu;
  };
  // Inserting before an entry puts the surface just below it. With {a, b, m}, m being a menu,
  // raising a with no upper gives {b, a, m}. An upper that is not in the list gives end(), which
  // is the top.
  auto above = upper != surfaces::kNoSurface
                   ? std::find(zOrder_.begin(), zOrder_.end(), upper)
                   : std::find_if(zOrder_.begin(), zOrder_.end(), isMenu);
  // A menu raised with no upper goes above the menus already open; the search above would have put
  // it under the lowest of them.
  if (upper == surfaces::kNoSurface && raised.ownWindow != gdi::HWND{} &&
      Find(raised.ownWindow)->kind == WindowKind::kMenu) {
    above = zOrder_.end();
  }
  zOrder_.insert(above, surface);
}

// Unlike Raise, this accepts an unknown id and does nothing. The model is told afterwards, because
// its new neighbour can be read only from the changed order.
void HeadlessDesktop::RaiseSurface(surfaces::SurfaceId surface) {
  if (!surfaces_.contains(surface)) return;
  Raise(surface, surfaces::kNoSurface);
  model_.Restacked(surface, ModelSurfaceAbove(surface));
}

// Finds the next visible surface above that belongs to the model. Windows that draw themselves are
// skipped, as the model does not know them: in {a, dialog, b} the answer for a is b.
surfaces::SurfaceId HeadlessDesktop::ModelSurfaceAbove(surfaces::SurfaceId surface) const {
  auto it = std::find(zOrder_.begin(), zOrder_.end(), surface);
  if (it == zOrder_.end()) return surfaces::kNoSurface;
  for (++it; it != zOrder_.end(); ++it) {
    const NativeSurface& above = surfaces_.at(*it);
    if (above.visible && above.ownWindow == gdi::HWND{}) return *it;
  }
  return surfaces::kNoSurface;
}

// The surface keeps its place in zOrder_ along with its box and shape; WindowAt, Composite and
// Surfaces pass over it until Raise shows it again.
void HeadlessDesktop::Hide(surfaces::SurfaceId surface) { surfaces_.at(surface).visible = false; }

void HeadlessDesktop::Place(surfaces::SurfaceId surface, const platform::Box& box) {
  surfaces_.at(surface).box = box;
}

bool HeadlessDesktop::Shape(surfaces::SurfaceId surface,
                            const std::vector<platform::Box>& rectangles) {
  // Replaces the earlier shape. The rectangles are relative to the top left corner of the
  // surface's box, which is how WindowAt tests them, so an empty list lets every press through.
  surfaces_.at(surface).shape.assign(rectangles.begin(), rectangles.end());
  return true;
}

gdi::HWND HeadlessDesktop::CreateWindow(platform::WindowListener* listener) {
  const gdi::HWND window = AddWindow(listener, WindowKind::kToolWindow);
  const surfaces::SurfaceId own{static_cast<std::intptr_t>(window)};
  // ownWindow stays empty because the model draws this window. The surface is entered before the
  // model hears its id, since Place, Raise, Hide and Shape throw for an id that is not there.
  AddSurface(own, {});
  model_.Add(window, own);
  return window;
}

// Handles of other kinds of window are ignored here, as are unknown ones.
void HeadlessDesktop::DestroyWindow(gdi::HWND window) {
  const PlatformWindow* w = Find(window);
  if (w && w->kind == WindowKind::kToolWindow) RemoveWindow(window);
}

void HeadlessDesktop::SetWindowName(gdi::HWND window, const std::string& name) {
  if (auto* w = Find(window)) {
    w->name = name;
    model_.SetName(window, name);
  }
}

void HeadlessDesktop::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  auto* w = Find(window);
  if (!w) return;
  // Negative sizes become zero. The model takes edges instead of sizes: x = 10 with width 50 goes
  // over as left 10, right 60.
  w->bounds = {x, y, std::max(0, width), std::max(0, height)};
  model_.SetBounds(window, {x, y, x + w->bounds.width, y + w->bounds.height});
}

void HeadlessDesktop::SetVisible(gdi::HWND window, bool visible) {
  auto* w = Find(window);
  // Setting the state it already has does nothing, so the observer hears of a tool window only
  // when it goes from hidden to shown.
  if (!w || w->visible == visible) return;
  w->visible = visible;
  model_.SetVisible(window, visible);
  if (visible && shownObserver_) shownObserver_(window);
}

// The window must exist, since the result of Find is used unchecked. Marking the surface with
// ownWindow makes hit testing and composing use the window's own bounds and pixels and bypass the
// model.
void HeadlessDesktop::ShowOwnWindow(gdi::HWND window) {
  PlatformWindow& w = *Find(window);
  w.visible = true;
  const surfaces::SurfaceId id{static_cast<std::intptr_t>(window)};
  AddSurface(id, window);
  Raise(id, surfaces::kNoSurface);
  if (shownObserver_) shownObserver_(window);
}

void HeadlessDesktop::SetShownObserver(std::function<void(gdi::HWND window)> observer) {
  shownObserver_ = std::move(observer);
}

void HeadlessDesktop::SetBackground(gdi::HWND window, std::uint32_t colour) {
  if (auto* w = Find(window)) {
    w->background = colour;
    model_.SetColour(window, colour);
  }
}

void HeadlessDesktop::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  if (auto* w = Find(window)) {
    w->backBuffer = surface;
    model_.SetPicture(window, surface);
  }
}

// The compositor reads back buffers as they are, so there is nothing to schedule.
void HeadlessDesktop::Invalidate(gdi::HWND) {}

void HeadlessDesktop::SetIcon(gdi::HWND window, const platform::Icon& icon) {
  if (auto* w = Find(window)) w->icon = icon;
}

void HeadlessDesktop::SetToolTip(gdi::HWND window, const std::string& text) {
  if (auto* w = Find(window)) w->toolTip = text;
}

// Only records the message and returns at once, so nothing waits for an answer.
void HeadlessDesktop::MessageBox(const std::string& caption, const std::string& text) {
  messageBoxes_.push_back({caption, text});
}

void HeadlessDesktop::EndProcess(int status) {
  // Stored before the throw, so the status can still be read from the desktop afterwards.
  exitStatus_ = status;
  // The system takes a process's windows down with it.
  while (!windows_.empty()) RemoveWindow(windows_.back().first);
  // Does not return to the caller; the stack unwinds to whoever runs the program, and that process
  // itself lives on.
  throw ProcessEnded{{}, status};
}

HeadlessDesktop::Hit HeadlessDesktop::WindowAt(int x, int y) const {
  const platform::DeviceScale& scale = settings_.scale;
  // The first device pixel of the logical one: in a surface's device pixels exactly when
  // the logical pixel is in its logical ones.
  const int deviceX = scale.ToDevice(x), deviceY = scale.ToDevice(y);
  // Goes from the top surface down, so the first hit is the one a user would see.
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    const NativeSurface& surface = surfaces_.at(*it);
    if (!surface.visible) continue;
    if (surface.ownWindow != gdi::HWND{}) {
      const PixelRect& bounds = Find(surface.ownWindow)->bounds;
      // These windows are tested in logical pixels against their whole rectangle, and the point is
      // returned relative to its corner.
      if (bounds.Contains(x, y)) return {surface.ownWindow, x - bounds.x, y - bounds.y, *it};
      continue;
    }
    // The shape is relative to the box: a device x of 120 in a box starting at 100 is tested as
    // 20. The right and bottom edges are exclusive.
    const int dx = deviceX - surface.box.left, dy = deviceY - surface.box.top;
    const bool inside = std::any_of(surface.shape.begin(), surface.shape.end(), [&](const auto& b) {
      return dx >= b.left && dx < b.right && dy >= b.top && dy < b.bottom;
    });
    if (!inside) continue;
    // The model may find no window at a point inside the shape; the search then goes on to the
    // surfaces below.
    if (const std::optional<surfaces::Press> press = model_.PressAt(*it, dx, dy)) {
      return {press->window, press->x, press->y, *it};
    }
  }
  return {};
}

// Collects layers from bottom to top, the order of zOrder_, and leaves the drawing to
// CompositeLayers.
Image HeadlessDesktop::Composite(std::uint32_t desktopRgb) const {
  std::vector<CompositorLayer> layers;
  for (const surfaces::SurfaceId id : zOrder_) {
    const NativeSurface& surface = surfaces_.at(id);
    if (!surface.visible) continue;
    if (surface.ownWindow != gdi::HWND{}) {
      const PlatformWindow& w = *Find(surface.ownWindow);
      CompositorLayer layer;
      layer.bounds = w.bounds;
      layer.backgroundRgb = gdi::RgbFromColorref(w.background);
      // Only a pointer is kept, and it is followed unchecked: a visible window of this sort must
      // already have its ownPixels.
      layer.pixels = w.ownPixels->pixels.data();
      layer.pixelsWidth = w.ownPixels->width;
      layer.pixelsHeight = w.ownPixels->height;
      layers.push_back(layer);
      continue;
    }
    for (const surfaces::Layer& shown : model_.Layers(id)) {
      CompositorLayer layer;
      layer.bounds = {shown.bounds.left, shown.bounds.top, shown.bounds.Width(),
                      shown.bounds.Height()};
      // Points into the model's layer list, so that list has to stay in place until
      // CompositeLayers has run.
      layer.shape = &shown.shape;
      layer.backgroundRgb = gdi::RgbFromColorref(shown.colour);
      // A window with no picture supplies just its background colour.
      if (shown.picture != gdi::kNoDC) {
        layer.pixels = gdi::SurfacePixels(shown.picture, &layer.pixelsWidth, &layer.pixelsHeight);
      }
      layers.push_back(layer);
    }
  }
  return CompositeLayers(settings_.screenWidth, settings_.screenHeight, desktopRgb, layers,
                         settings_.scale);
}

std::optional<WindowInfo> HeadlessDesktop::Window(gdi::HWND window) const {
  const PlatformWindow* w = Find(window);
  if (!w) return std::nullopt;
  WindowInfo info;
  info.hwnd = w->hwnd;
  info.name = w->name;
  info.kind = w->kind;
  info.bounds = w->bounds;
  info.visible = w->visible;
  info.background = w->background;
  // A window that draws itself counts as having a back buffer once its pixels exist.
  info.hasBackBuffer = w->backBuffer != gdi::kNoDC || w->ownPixels;
  info.hasIcon = w->icon.has_value();
  info.toolTip = w->toolTip;
  if (w->region) info.region = RectanglesOf(*w->region);
  return info;
}

// Lists the tool windows in the model's stacking order, then the other windows in theirs, so the
// result is not one overall stacking order. Hidden windows can appear, but a self-drawn window
// that was never shown has no surface and is left out.
std::vector<WindowInfo> HeadlessDesktop::Windows() const {
  std::vector<WindowInfo> result;
  for (gdi::HWND hwnd : model_.StackingOrder()) result.push_back(*Window(hwnd));
  for (const surfaces::SurfaceId id : zOrder_) {
    const gdi::HWND own = surfaces_.at(id).ownWindow;
    if (own != gdi::HWND{}) result.push_back(*Window(own));
  }
  return result;
}

std::vector<std::vector<gdi::HWND>> HeadlessDesktop::Surfaces() const {
  std::vector<std::vector<gdi::HWND>> result;
  for (const surfaces::SurfaceId id : zOrder_) {
    const NativeSurface& surface = surfaces_.at(id);
    if (!surface.visible) continue;
    if (surface.ownWindow != gdi::HWND{}) {
      result.push_back({surface.ownWindow});
      continue;
    }
    // One entry for each visible surface, from the bottom up, naming the windows it shows. A
    // surface with no layers still gives an entry, an empty one.
    std::vector<gdi::HWND>& shown = result.emplace_back();
    for (const surfaces::Layer& layer : model_.Layers(id)) shown.push_back(layer.window);
  }
  return result;
}

}  // namespace headless
