#include "platform/headless/headless_desktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/headless/compositor.h"
#include "platform/headless/headless_native_window.h"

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

const pixman_region32_t* RegionOrNone(const std::unique_ptr<gdi_pixman::Region>& region) {
  return region ? region->get() : nullptr;
}

}  // namespace

namespace {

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
}

void HeadlessDesktop::ChangeScreen(int width, int height, int workAreaHeight,
                                   platform::DeviceScale scale) {
  DesktopSettings changed = settings_;
  changed.screenWidth = width;
  changed.screenHeight = height;
  changed.workAreaHeight = workAreaHeight;
  changed.scale = scale;
  CheckScreen(changed);
  settings_ = changed;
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

double HeadlessDesktop::ClockSeconds() {
  return settings_.clockStartSeconds + static_cast<double>(nowMs_) / 1000.0;
}

HeadlessDesktop::NativeWindow* HeadlessDesktop::Find(gdi::HWND window) {
  return const_cast<NativeWindow*>(std::as_const(*this).Find(window));
}

const HeadlessDesktop::NativeWindow* HeadlessDesktop::Find(gdi::HWND window) const {
  // A frame steps its fireworks in launch order, which is handle order, and looks each one's
  // window up a few times running: the window found last and the one after it come first.
  for (const std::size_t at : {lastFound_, lastFound_ + 1}) {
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

std::unique_ptr<gdi_pixman::Region>* HeadlessDesktop::WindowRegionOf(gdi::HWND window) {
  NativeWindow* w = Find(window);
  return w ? &w->region : nullptr;
}

int HeadlessDesktop::WindowRegionCount() const {
  return static_cast<int>(std::count_if(windows_.begin(), windows_.end(),
                                        [](const auto& entry) { return entry.second->region != nullptr; }));
}

gdi::HWND HeadlessDesktop::AddWindow(platform::WindowListener* listener, WindowKind kind) {
  auto window = std::make_unique<NativeWindow>();
  // Never reused, so a handle kept after its window went names nothing.
  window->hwnd = gdi::HWND{++lastWindowHandle_};
  window->listener = listener;
  window->kind = kind;
  gdi::HWND hwnd = window->hwnd;
  windows_.emplace_back(hwnd, std::move(window));  // the newest handle goes last
  zOrder_.push_back(hwnd);
  Raise(hwnd);
  return hwnd;
}

void HeadlessDesktop::RemoveWindow(gdi::HWND window) {
  auto it = std::lower_bound(windows_.begin(), windows_.end(), window, kBeforeHandle);
  if (it == windows_.end() || it->first != window) return;
  windows_.erase(it);
  std::erase(zOrder_, window);
}

// Above every other window; menus stay on top of everything, as a system keeps them.
void HeadlessDesktop::Raise(gdi::HWND window) {
  std::erase(zOrder_, window);
  auto above = std::find_if(zOrder_.begin(), zOrder_.end(), [&](gdi::HWND other) {
    return Find(other)->kind == WindowKind::kMenu;
  });
  if (Find(window)->kind == WindowKind::kMenu) above = zOrder_.end();
  zOrder_.insert(above, window);
}

gdi::HWND HeadlessDesktop::CreateWindow(platform::WindowListener* listener) {
  return AddWindow(listener, WindowKind::kToolWindow);
}

void HeadlessDesktop::DestroyWindow(gdi::HWND window) { RemoveWindow(window); }

void HeadlessDesktop::SetWindowName(gdi::HWND window, const std::string& name) {
  if (auto* w = Find(window)) w->name = name;
}

void HeadlessDesktop::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  if (auto* w = Find(window)) w->bounds = {x, y, std::max(0, width), std::max(0, height)};
}

void HeadlessDesktop::SetVisible(gdi::HWND window, bool visible) {
  auto* w = Find(window);
  if (!w || w->visible == visible) return;
  w->visible = visible;
  if (!visible) return;
  Raise(window);
  if (shownObserver_) shownObserver_(window);
}

void HeadlessDesktop::SetShownObserver(std::function<void(gdi::HWND window)> observer) {
  shownObserver_ = std::move(observer);
}

void HeadlessDesktop::SetBackground(gdi::HWND window, std::uint32_t colour) {
  if (auto* w = Find(window)) w->background = colour;
}

void HeadlessDesktop::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  if (auto* w = Find(window)) w->backBuffer = surface;
}

// The compositor reads back buffers as they are, so there is nothing to schedule.
void HeadlessDesktop::Invalidate(gdi::HWND) {}

void HeadlessDesktop::SetIcon(gdi::HWND window, const platform::Icon& icon) {
  if (auto* w = Find(window)) w->icon = icon;
}

void HeadlessDesktop::SetToolTip(gdi::HWND window, const std::string& text) {
  if (auto* w = Find(window)) w->toolTip = text;
}

void HeadlessDesktop::MessageBox(const std::string& caption, const std::string& text) {
  messageBoxes_.push_back({caption, text});
}

void HeadlessDesktop::EndProcess(int status) {
  exitStatus_ = status;
  // The system takes a process's windows down with it.
  while (!zOrder_.empty()) RemoveWindow(zOrder_.back());
  throw ProcessEnded{{}, status};
}

gdi::HWND HeadlessDesktop::WindowAt(int x, int y) const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    const NativeWindow& w = *Find(*it);
    if (!w.visible || !w.bounds.Contains(x, y)) continue;
    if (w.region &&
        !pixman_region32_contains_point(w.region->get(), x - w.bounds.x, y - w.bounds.y, nullptr)) {
      continue;
    }
    return w.hwnd;
  }
  return gdi::HWND{0};
}

Image HeadlessDesktop::Composite(std::uint32_t desktopRgb) const {
  std::vector<CompositorLayer> layers;
  for (gdi::HWND hwnd : zOrder_) {
    const NativeWindow& w = *Find(hwnd);
    if (!w.visible) continue;
    CompositorLayer layer;
    layer.bounds = w.bounds;
    layer.region = RegionOrNone(w.region);
    layer.backgroundRgb = gdi::RgbFromColorref(w.background);
    if (w.ownPixels) {
      layer.pixels = w.ownPixels->pixels.data();
      layer.pixelsWidth = w.ownPixels->width;
      layer.pixelsHeight = w.ownPixels->height;
    } else if (w.backBuffer != gdi::kNoDC) {
      layer.pixels = gdi::SurfacePixels(w.backBuffer, &layer.pixelsWidth, &layer.pixelsHeight);
    }
    layers.push_back(layer);
  }
  return CompositeLayers(settings_.screenWidth, settings_.screenHeight, desktopRgb, layers,
                         settings_.scale);
}

std::optional<WindowInfo> HeadlessDesktop::Window(gdi::HWND window) const {
  const NativeWindow* w = Find(window);
  if (!w) return std::nullopt;
  WindowInfo info;
  info.hwnd = w->hwnd;
  info.name = w->name;
  info.kind = w->kind;
  info.bounds = w->bounds;
  info.visible = w->visible;
  info.background = w->background;
  info.hasBackBuffer = w->backBuffer != gdi::kNoDC || w->ownPixels;
  info.hasIcon = w->icon.has_value();
  info.toolTip = w->toolTip;
  if (w->region) info.region = RectanglesOf(*w->region);
  return info;
}

std::vector<WindowInfo> HeadlessDesktop::Windows() const {
  std::vector<WindowInfo> result;
  for (gdi::HWND hwnd : zOrder_) result.push_back(*Window(hwnd));
  return result;
}

}  // namespace headless
