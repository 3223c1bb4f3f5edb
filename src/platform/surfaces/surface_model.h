// Which native surface shows each platform window, for every backend. A platform window
// has a surface of its own, or shares one with the windows stacked next to it: those that
// show only their colour (the bursts), and a picture once it has been reshaped on screen
// (the rocket layer; the launch pad keeps its own). Each window's reshape makes the system
// work out again the clip of every window it overlaps and, under Wine, costs some fifty
// requests to its server, so a hundred bursts reshaped a frame cost one shared surface one
// new shape.
//
// The rule it keeps is the program's: a window shown goes on top, as a newly shown window
// does, into the shared surface that is the topmost of the model's, else into a new one
// above them all. Two shared surfaces that nothing parts any more (the rocket layer shown
// at a launch and hidden at the burst) become one, the upper one's windows above the
// lower one's: else each launch would leave one more surface to reshape every frame. When
// the system restacks a surface on its own (activation raises a pressed window, a window
// manager restacks), the backend reports it and the surface goes back where the rule has
// it, so what is shown later still goes on top and the launch pad stays below what flies.
// Two hidden, nameless shared surfaces are kept spare, made when a window is added, so
// that a frame tick makes no native surface.
//
// A press on a surface goes to the topmost window whose shape, as the system was last
// given it, holds the pixel. A surface's shape is the union of its windows' shapes, so a
// press between them falls through to whatever lies below, on every backend.
//
// The model speaks logical pixels; a surface maps logical pixel x to the device pixels
// the platform::DeviceScale rule gives it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/box_with_margin.h"
#include "platform/device_scale.h"
#include "platform/gdi.h"
#include "platform/surfaces/native_surfaces.h"

namespace surfaces {

// What a surface shows of one platform window, as the system was last given it.
struct Layer {
  gdi::HWND window{};
  // The window's rectangle and the part of it it shows, in logical screen pixels.
  platform::Box bounds;
  std::vector<platform::Box> shape;
  gdi::COLORREF colour = 0;
  // Drawn over the colour with its client (0, 0) at the rectangle's corner; kNoDC for none.
  gdi::HDC picture = gdi::kNoDC;
};

// Where a press lands: the window, and the point in its logical client pixels.
struct Press {
  gdi::HWND window{};
  int x = 0, y = 0;
  bool operator==(const Press&) const = default;
};

class SurfaceModel {
 public:
  // `scale` is the monitor's, which the backend keeps: see ScaleChanged.
  SurfaceModel(NativeSurfaces& native, const platform::DeviceScale& scale);
  // Destroys the shared surfaces; each window's own one stays its backend's.
  ~SurfaceModel();
  SurfaceModel(const SurfaceModel&) = delete;
  SurfaceModel& operator=(const SurfaceModel&) = delete;

  // The monitor's scale changed: every surface is placed and shaped again.
  void ScaleChanged();
  // Whether spare shared surfaces are made ahead, as windows are added and kept as surfaces
  // empty (the first now); without, a shared surface is made only when a window needs one.
  // A start puts them off until what it shows first is on screen.
  void KeepSpares(bool keep);
  // Where shared surfaces may go, in device pixels: the virtual screen.
  void SetScreen(const platform::Box& screen) { screen_ = screen; }

  // A new platform window, hidden, on top of the others; `own` is its own surface, which
  // its backend made hidden and destroys after Remove.
  void Add(gdi::HWND window, SurfaceId own);
  void Remove(gdi::HWND window);

  void SetName(gdi::HWND window, const std::string& name);
  // Logical screen pixels.
  void SetBounds(gdi::HWND window, const platform::Box& bounds);
  // Logical client pixels; null for the whole rectangle. False when the system refuses it,
  // or refused the window's last change, which waited for the end of a hold: the window
  // then keeps the shape the screen shows.
  bool SetShape(gdi::HWND window, const std::vector<platform::Box>* shape);
  void SetColour(gdi::HWND window, gdi::COLORREF colour);
  // The window's back buffer, or kNoDC for its colour alone. From its first picture on, a
  // window has its own surface until that picture is reshaped on screen.
  void SetPicture(gdi::HWND window, gdi::HDC picture);
  // Its picture changed.
  void Repaint(gdi::HWND window);
  // Showing a hidden window puts it on top.
  void SetVisible(gdi::HWND window, bool visible);

  // The system restacked one of the surfaces on its own: `upper` is the model's surface on
  // screen directly above it now, kNoSurface for none.
  void Restacked(SurfaceId surface, SurfaceId upper);

  // While one is held, shared surfaces wait: a frame tick changes many of their windows,
  // each followed by a pass over pending events. They are given to the system when the
  // last hold ends.
  class Hold {
   public:
    explicit Hold(SurfaceModel& model) : model_(model) { ++model_.held_; }
    ~Hold() {
      if (--model_.held_ == 0) model_.ApplyPending();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SurfaceModel& model_;
  };
  // A nested loop (a menu, a dialog) runs on its own: what waits goes out now, and nothing
  // waits while it runs.
  class NestedLoop {
   public:
    explicit NestedLoop(SurfaceModel& model) : model_(model), held_(model.held_) {
      model_.held_ = 0;
      model_.ApplyPending();
    }
    ~NestedLoop() { model_.held_ = held_; }
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

   private:
    SurfaceModel& model_;
    const int held_;
  };
  bool Held() const { return held_ > 0; }

  // A press at device pixel (x, y) of the surface; none between the shapes of a shared one.
  std::optional<Press> PressAt(SurfaceId surface, int x, int y) const;
  // What the surface shows, bottom first; none for a surface not the model's.
  const std::vector<Layer>& Layers(SurfaceId surface) const;
  // Where the surface is, in screen device pixels.
  platform::Box Placement(SurfaceId surface) const;
  // The box of what it shows, in screen device pixels; empty for nothing.
  platform::Box ShownBox(SurfaceId surface) const;
  // The surface that shows the window; kNoSurface while it is hidden.
  SurfaceId ShownBy(gdi::HWND window) const;
  bool Shared(SurfaceId surface) const;
  // The model's surfaces on screen, bottom first, as the program stacks them.
  std::vector<SurfaceId> Stack() const;
  // Every window, bottom first, as the program stacks them: made or shown, on top.
  const std::vector<gdi::HWND>& StackingOrder() const { return order_; }

 private:
  struct Window;
  struct Surface;

  Window* Find(gdi::HWND window);
  Surface* FindSurface(SurfaceId surface) const;
  void Show(Window& window);
  bool ShowShared(Window& window);
  void ShowOwn(Window& window);
  void Hide(Window& window);
  // Takes the window out of the shared surface that shows it.
  void LeaveShared(Window& window);
  bool Adopt(Window& window);
  void Join(Surface& surface, Window& window);
  void Part(Surface& surface, Window& window);
  void NameAfterTop(Surface& surface);
  // False when the change was given to the system now and refused.
  bool Changed(Surface& surface);
  bool Settle(Surface& surface);
  bool Apply(Surface& surface);
  bool Reshape(Surface& surface);
  void ApplyPending();
  void JoinWhenFree();
  void JoinNeighbours();
  bool JoinInto(Surface& lower, Surface& upper);
  void Retire(Surface& emptied);
  Surface* TakeSpare();
  void Prepare(std::size_t spares);
  Surface* Top() const;
  void Unstack(const Surface& surface);
  void Raise(gdi::HWND window);

  NativeSurfaces& native_;
  const platform::DeviceScale& scale_;
  platform::Box screen_;
  std::unordered_map<gdi::HWND, std::unique_ptr<Window>> windows_;
  std::unordered_map<SurfaceId, Surface*> surfaces_;
  std::vector<std::unique_ptr<Surface>> shared_;
  std::vector<std::unique_ptr<Surface>> spares_;
  // The model's surfaces on screen, the lowest first.
  std::vector<Surface*> stack_;
  std::vector<gdi::HWND> order_;
  bool joinPending_ = false;
  int held_ = 0;
  std::size_t sparesKept_;
  // Kept between frames so that a frame allocates nothing for them.
  std::vector<std::vector<platform::Box>> wanted_;
  std::vector<platform::Box> deviceShape_;
  std::vector<platform::Box> previous_;
};

}  // namespace surfaces
