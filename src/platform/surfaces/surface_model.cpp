#include "platform/surfaces/surface_model.h"

#include <algorithm>
#include <limits>

namespace surfaces {
namespace {

constexpr std::size_t kSpares = 2;

// Until the backend says where the screen is, shared surfaces may go anywhere.
constexpr int kFar = std::numeric_limits<int>::max() / 4;

bool Holds(const std::vector<platform::Box>& shape, int x, int y) {
  return std::any_of(shape.begin(), shape.end(), [&](const platform::Box& box) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  });
}

}  // namespace

struct SurfaceModel::Window {
  gdi::HWND handle{};
  std::string name;
  platform::Box bounds;  // logical screen pixels
  bool whole = true;
  std::vector<platform::Box> shape;  // logical client pixels, unless whole
  gdi::COLORREF colour = 0;
  gdi::HDC picture = gdi::kNoDC;
  bool visible = false;
  bool hadPicture = false;
  // Its picture has been reshaped on screen: it moves from frame to frame.
  bool animated = false;
  // Its shape or place changed since the system was last given it.
  bool changed = false;
  // The system refused a change of it that waited, and the program has not been told.
  bool refused = false;
  std::unique_ptr<Surface> own;
  // The surface that shows it while it is visible.
  Surface* in = nullptr;

  // The surface its changes go to: the one that shows it, else its own.
  Surface& Target() const { return in != nullptr ? *in : *own; }

  bool Shares() const { return !hadPicture || animated; }
  // Its shape in logical screen pixels, cut to its rectangle.
  void ScreenShape(std::vector<platform::Box>& out) const {
    out.clear();
    if (whole) {
      if (!bounds.Empty()) out.push_back(bounds);
      return;
    }
    for (const platform::Box& box : shape) {
      const platform::Box cut = platform::Intersection(
          {box.left + bounds.left, box.top + bounds.top, box.right + bounds.left,
           box.bottom + bounds.top},
          bounds);
      if (!cut.Empty()) out.push_back(cut);
    }
  }
};

struct SurfaceModel::Surface {
  SurfaceId id{};
  bool shared = false;
  // Bottom first, each with what the system was last given of it.
  std::vector<Window*> members;
  std::vector<Layer> layers;
  platform::Box box;  // screen device pixels
  // The box of the shapes the system was last given, in screen device pixels.
  platform::Box shown;
  bool onScreen = false;
  bool reshape = true;
  bool repaint = false;
  std::string name;
};

SurfaceModel::SurfaceModel(NativeSurfaces& native, const platform::DeviceScale& scale)
    : native_(native), scale_(scale), screen_{-kFar, -kFar, kFar, kFar}, sparesKept_(kSpares) {}

SurfaceModel::~SurfaceModel() {
  for (const auto* list : {&shared_, &spares_}) {
    for (const auto& surface : *list) native_.Destroy(surface->id);
  }
}

SurfaceModel::Window* SurfaceModel::Find(gdi::HWND window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

SurfaceModel::Surface* SurfaceModel::FindSurface(SurfaceId surface) const {
  const auto found = surfaces_.find(surface);
  return found == surfaces_.end() ? nullptr : found->second;
}

void SurfaceModel::ScaleChanged() {
  for (const auto& [handle, window] : windows_) {
    window->own->reshape = true;
    if (window->in == nullptr) Changed(*window->own);
  }
  for (Surface* surface : std::vector<Surface*>(stack_)) Changed(*surface);
}

void SurfaceModel::Add(gdi::HWND handle, SurfaceId own) {
  auto window = std::make_unique<Window>();
  window->handle = handle;
  window->own = std::make_unique<Surface>();
  window->own->id = own;
  window->own->members.push_back(window.get());
  window->own->layers.emplace_back().window = handle;
  surfaces_[own] = window->own.get();
  windows_[handle] = std::move(window);
  order_.push_back(handle);
  Prepare(sparesKept_);
}

void SurfaceModel::KeepSpares(bool keep) {
  sparesKept_ = keep ? kSpares : 0;
  Prepare(sparesKept_);
}

void SurfaceModel::Remove(gdi::HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  Hide(*window);
  std::erase(order_, handle);
  surfaces_.erase(window->own->id);
  windows_.erase(handle);
}

void SurfaceModel::SetName(gdi::HWND handle, const std::string& name) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->name = name;
  // A surface that never showed a picture stays nameless: a shared one shows the window.
  if (window->hadPicture) native_.Name(window->own->id, name);
  if (window->in != nullptr && window->in->shared) NameAfterTop(*window->in);
}

void SurfaceModel::SetBounds(gdi::HWND handle, const platform::Box& bounds) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->bounds = bounds;
  window->changed = true;
  Changed(window->Target());
}

bool SurfaceModel::SetShape(gdi::HWND handle, const std::vector<platform::Box>* shape) {
  Window* window = Find(handle);
  if (window == nullptr) return false;
  if (window->refused) {
    window->refused = false;
    return false;
  }
  const bool wasWhole = window->whole;
  previous_.assign(window->shape.begin(), window->shape.end());
  window->whole = shape == nullptr;
  if (shape != nullptr) window->shape.assign(shape->begin(), shape->end());
  window->changed = true;
  Surface* surface = &window->Target();
  // A picture reshaped on screen moves from frame to frame: it shares from now on.
  if (surface->onScreen && !surface->shared && window->hadPicture && Top() == surface &&
      Adopt(*window)) {
    window->animated = true;
    return true;
  }
  if (Changed(*surface)) return true;
  window->whole = wasWhole;
  window->shape.assign(previous_.begin(), previous_.end());
  window->refused = false;  // told now
  return false;
}

void SurfaceModel::SetColour(gdi::HWND handle, gdi::COLORREF colour) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->colour = colour;
  Repaint(handle);
}

void SurfaceModel::SetPicture(gdi::HWND handle, gdi::HDC picture) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->picture = picture;
  if (picture == gdi::kNoDC || window->hadPicture) {
    Repaint(handle);
    return;
  }
  window->hadPicture = true;
  native_.Name(window->own->id, window->name);
  if (window->in != nullptr && window->in->shared) {
    LeaveShared(*window);
    Raise(handle);
    ShowOwn(*window);
  } else {
    Repaint(handle);
  }
}

void SurfaceModel::Repaint(gdi::HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  Surface& surface = window->Target();
  surface.repaint = true;
  Settle(surface);
}

void SurfaceModel::SetVisible(gdi::HWND handle, bool visible) {
  Window* window = Find(handle);
  if (window == nullptr || window->visible == visible) return;
  if (visible) {
    Show(*window);
  } else {
    Hide(*window);
  }
}

void SurfaceModel::Raise(gdi::HWND handle) {
  std::erase(order_, handle);
  order_.push_back(handle);
}

void SurfaceModel::Show(Window& window) {
  window.visible = true;
  Raise(window.handle);
  if (window.Shares() && ShowShared(window)) return;
  ShowOwn(window);
}

bool SurfaceModel::ShowShared(Window& window) {
  if (Surface* top = Top(); top != nullptr && top->shared) {
    Join(*top, window);
    if (!Changed(*top)) {
      Part(*top, window);
      return false;
    }
    NameAfterTop(*top);
    return true;
  }
  Surface* fresh = TakeSpare();
  if (fresh == nullptr) return false;
  Join(*fresh, window);
  // Shaped before it shows, whatever waits.
  if (!Apply(*fresh)) {
    Part(*fresh, window);
    spares_.push_back(std::move(shared_.back()));
    shared_.pop_back();
    return false;
  }
  NameAfterTop(*fresh);
  native_.Raise(fresh->id, kNoSurface);
  fresh->onScreen = true;
  stack_.push_back(fresh);
  return true;
}

void SurfaceModel::ShowOwn(Window& window) {
  Surface& own = *window.own;
  window.in = &own;
  if (own.reshape) Apply(own);  // should the system refuse, it shows the shape it had
  native_.Raise(own.id, kNoSurface);
  own.onScreen = true;
  stack_.push_back(&own);
}

void SurfaceModel::Hide(Window& window) {
  window.visible = false;
  Surface* surface = window.in;
  if (surface == nullptr) return;
  if (surface->shared) {
    LeaveShared(window);
    return;
  }
  window.in = nullptr;
  // Off the stack first: the system may report the hide as a restack.
  surface->onScreen = false;
  Unstack(*surface);
  native_.Hide(surface->id);
  JoinWhenFree();
}

void SurfaceModel::LeaveShared(Window& window) {
  Surface& surface = *window.in;
  Part(surface, window);
  NameAfterTop(surface);
  if (!surface.members.empty()) {
    Changed(surface);
    return;
  }
  Retire(surface);
  JoinWhenFree();
}

bool SurfaceModel::Adopt(Window& window) {
  Surface& own = *window.own;
  stack_.pop_back();
  window.in = nullptr;
  if (!ShowShared(window)) {
    stack_.push_back(&own);
    window.in = &own;
    return false;
  }
  own.onScreen = false;
  native_.Hide(own.id);
  return true;
}

void SurfaceModel::Join(Surface& surface, Window& window) {
  // Its own surface no longer follows it.
  window.own->reshape = true;
  surface.members.push_back(&window);
  surface.layers.emplace_back().window = window.handle;
  surface.reshape = true;
  window.in = &surface;
}

void SurfaceModel::Part(Surface& surface, Window& window) {
  const auto at = std::find(surface.members.begin(), surface.members.end(), &window);
  if (at == surface.members.end()) return;
  surface.layers.erase(surface.layers.begin() + (at - surface.members.begin()));
  surface.members.erase(at);
  surface.reshape = true;
  window.in = nullptr;
}

// Tools that list windows see the name of the window on top.
void SurfaceModel::NameAfterTop(Surface& surface) {
  const std::string name = surface.members.empty() ? std::string() : surface.members.back()->name;
  if (name == surface.name) return;
  surface.name = name;
  native_.Name(surface.id, name);
}

bool SurfaceModel::Changed(Surface& surface) {
  surface.reshape = true;
  return Settle(surface);
}

bool SurfaceModel::Settle(Surface& surface) {
  if (surface.shared && held_ > 0) return true;
  return Apply(surface);
}

bool SurfaceModel::Apply(Surface& surface) {
  if (surface.reshape && !Reshape(surface)) {
    // What waited is refused; the program hears of it at the window's next reshape.
    for (Window* window : surface.members) window->refused = window->refused || window->changed;
    return false;
  }
  for (std::size_t i = 0; i < surface.members.size(); ++i) {
    const Window& window = *surface.members[i];
    surface.layers[i].colour = window.colour;
    surface.layers[i].picture = window.picture;
  }
  surface.repaint = false;
  native_.Paint(surface.id);
  return true;
}

bool SurfaceModel::Reshape(Surface& surface) {
  // Each window's shape in logical screen pixels, the union's rectangles in device pixels.
  const std::size_t count = surface.members.size();
  if (wanted_.size() < count) wanted_.resize(count);
  deviceShape_.clear();
  platform::Box needed;
  for (std::size_t i = 0; i < count; ++i) {
    surface.members[i]->ScreenShape(wanted_[i]);
    for (const platform::Box& box : wanted_[i]) {
      const platform::Box device = scale_.ToDevice(box);
      deviceShape_.push_back(device);
      needed = platform::BoundingBox(needed, device);
    }
  }
  // A window's own surface stays inside the window's rectangle, a shared one on the screen.
  platform::Box whole = screen_;
  if (!surface.shared) {
    const Window& window = *surface.members.front();
    const platform::Box own = platform::Intersection(scale_.ToDevice(window.bounds), screen_);
    if (!own.Empty()) whole = own;
  }
  const platform::Box before = surface.box;
  const platform::Box next = platform::SurfaceBox(
      before, needed, whole, scale_.ToDevice(platform::kShapeMargin), surface.onScreen);
  if (next != before) native_.Place(surface.id, next);
  for (platform::Box& box : deviceShape_) {
    box = {box.left - next.left, box.top - next.top, box.right - next.left,
           box.bottom - next.top};
  }
  if (!native_.Shape(surface.id, deviceShape_)) {
    if (next != before) native_.Place(surface.id, before);  // where its shape shows
    return false;
  }
  surface.box = next;
  surface.shown = needed;
  for (std::size_t i = 0; i < count; ++i) {
    Window& window = *surface.members[i];
    surface.layers[i].bounds = window.bounds;
    surface.layers[i].shape.swap(wanted_[i]);
    window.changed = false;
  }
  surface.reshape = false;
  return true;
}

void SurfaceModel::ApplyPending() {
  if (joinPending_) JoinNeighbours();
  for (const auto& surface : shared_) {
    if (surface->reshape || surface->repaint) Apply(*surface);
  }
}

void SurfaceModel::JoinWhenFree() {
  joinPending_ = true;
  if (held_ == 0) JoinNeighbours();
}

void SurfaceModel::JoinNeighbours() {
  joinPending_ = false;
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    Surface& lower = *stack_[i - 1];
    Surface& upper = *stack_[i];
    if (!lower.shared || !upper.shared || !JoinInto(lower, upper)) continue;
    NameAfterTop(upper);
    Retire(upper);
    NameAfterTop(lower);
    --i;  // the next one up may be shared too
  }
}

// The upper's windows go above the lower's own; false, moving nothing, when the system
// refuses the lower's new shape.
bool SurfaceModel::JoinInto(Surface& lower, Surface& upper) {
  const std::size_t kept = lower.members.size();
  for (Window* window : upper.members) Join(lower, *window);
  if (Apply(lower)) {
    upper.members.clear();
    upper.layers.clear();
    return true;
  }
  for (Window* window : upper.members) window->in = &upper;
  lower.members.resize(kept);
  lower.layers.resize(kept);
  return false;
}

// Left empty, it is a spare while spares are wanted; else it goes.
void SurfaceModel::Retire(Surface& emptied) {
  Unstack(emptied);
  const auto found = std::find_if(shared_.begin(), shared_.end(),
                                  [&](const auto& each) { return each.get() == &emptied; });
  emptied.onScreen = false;
  emptied.reshape = true;
  native_.Hide(emptied.id);
  if (spares_.size() < sparesKept_) {
    spares_.push_back(std::move(*found));
  } else {
    surfaces_.erase(emptied.id);
    native_.Destroy(emptied.id);
  }
  shared_.erase(found);
}

void SurfaceModel::Prepare(std::size_t spares) {
  while (spares_.size() < spares) {
    const SurfaceId id = native_.Create();
    if (id == kNoSurface) return;
    auto surface = std::make_unique<Surface>();
    surface->id = id;
    surface->shared = true;
    surfaces_[id] = surface.get();
    spares_.push_back(std::move(surface));
  }
}

// A spare, now among the shared surfaces.
SurfaceModel::Surface* SurfaceModel::TakeSpare() {
  Prepare(std::max<std::size_t>(sparesKept_, 1));
  if (spares_.empty()) return nullptr;
  shared_.push_back(std::move(spares_.back()));
  spares_.pop_back();
  return shared_.back().get();
}

SurfaceModel::Surface* SurfaceModel::Top() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void SurfaceModel::Unstack(const Surface& surface) { std::erase(stack_, &surface); }

void SurfaceModel::Restacked(SurfaceId id, SurfaceId upper) {
  Surface* surface = FindSurface(id);
  if (surface == nullptr || !surface->onScreen) return;
  const auto at = std::find(stack_.begin(), stack_.end(), surface);
  if (at == stack_.end()) return;
  const SurfaceId wanted = at + 1 == stack_.end() ? kNoSurface : (*(at + 1))->id;
  // Still where the program has it: also when the model itself stacked it.
  if (upper == wanted) return;
  native_.Raise(id, wanted);
}

std::optional<Press> SurfaceModel::PressAt(SurfaceId id, int x, int y) const {
  const Surface* surface = FindSurface(id);
  if (surface == nullptr) return std::nullopt;
  const int screenX = scale_.ToLogical(surface->box.left + x);
  const int screenY = scale_.ToLogical(surface->box.top + y);
  for (std::size_t i = surface->layers.size(); i-- > 0;) {
    // The system routed the press to a window's own surface by its shape.
    if (surface->shared && !Holds(surface->layers[i].shape, screenX, screenY)) continue;
    const platform::Box& bounds = surface->members[i]->bounds;
    return Press{surface->layers[i].window, screenX - bounds.left, screenY - bounds.top};
  }
  return std::nullopt;
}

const std::vector<Layer>& SurfaceModel::Layers(SurfaceId id) const {
  static const std::vector<Layer> kNone;
  const Surface* surface = FindSurface(id);
  return surface == nullptr ? kNone : surface->layers;
}

platform::Box SurfaceModel::Placement(SurfaceId id) const {
  const Surface* surface = FindSurface(id);
  return surface == nullptr ? platform::Box{} : surface->box;
}

platform::Box SurfaceModel::ShownBox(SurfaceId id) const {
  const Surface* surface = FindSurface(id);
  return surface == nullptr ? platform::Box{} : surface->shown;
}

SurfaceId SurfaceModel::ShownBy(gdi::HWND handle) const {
  const auto found = windows_.find(handle);
  if (found == windows_.end() || found->second->in == nullptr) return kNoSurface;
  return found->second->in->id;
}

bool SurfaceModel::Shared(SurfaceId id) const {
  const Surface* surface = FindSurface(id);
  return surface != nullptr && surface->shared;
}

std::vector<SurfaceId> SurfaceModel::Stack() const {
  std::vector<SurfaceId> ids;
  for (const Surface* surface : stack_) ids.push_back(surface->id);
  return ids;
}

}  // namespace surfaces
