// The native calls a backend offers the surface model: the system's objects that show the
// platform windows (an X window, an HWND, a window of the headless desktop), and nothing
// of which one shows what.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/box_with_margin.h"

namespace surfaces {

// A native surface, as its backend names it.
enum class SurfaceId : std::intptr_t {};
inline constexpr SurfaceId kNoSurface{0};

// Boxes and rectangles are in device pixels: a surface's place in the screen's, a shape in
// the surface's own. Every call but Create acts on a surface the backend gave.
class NativeSurfaces {
 public:
  // A new surface, hidden and nameless, for platform windows to share; kNoSurface when the
  // system refuses.
  virtual SurfaceId Create() = 0;
  virtual void Destroy(SurfaceId surface) = 0;
  // Shows the surface directly below `upper`, or above every other window for kNoSurface.
  virtual void Raise(SurfaceId surface, SurfaceId upper) = 0;
  virtual void Hide(SurfaceId surface) = 0;
  virtual void Place(SurfaceId surface, const platform::Box& box) = 0;
  // The union of the rectangles, which may overlap, is what it shows and takes presses on;
  // none shows nothing. False when the system refuses: the shape it had stays.
  virtual bool Shape(SurfaceId surface, const std::vector<platform::Box>& rectangles) = 0;
  // Draws the surface again from the model's Layers, now or at the system's next paint.
  virtual void Paint(SurfaceId surface) = 0;
  // For tools that list windows; never displayed.
  virtual void Name(SurfaceId surface, const std::string& name) = 0;

 protected:
  ~NativeSurfaces() = default;
};

}  // namespace surfaces
