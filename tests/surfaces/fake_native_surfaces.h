// A system of native surfaces in a few lines: their stacking, places and shapes as the
// model last set them, and a switch that makes it refuse shapes.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/surfaces/native_surfaces.h"

namespace surfaces::testing {

struct FakeSurface {
  bool shown = false;
  platform::Box box;
  std::vector<platform::Box> shape;
  std::string name;
  int paints = 0;
};

class FakeNativeSurfaces : public NativeSurfaces {
 public:
  // A surface the backend makes for a window of its own.
  SurfaceId Own() { return Make(); }

  SurfaceId Create() override { return Make(); }
  void Destroy(SurfaceId surface) override {
    std::erase(stack, surface);
    surfaces.erase(surface);
  }
  void Raise(SurfaceId surface, SurfaceId upper) override {
    ++raises;
    surfaces.at(surface).shown = true;
    std::erase(stack, surface);
    const auto at = std::find(stack.begin(), stack.end(), upper);
    stack.insert(at, surface);
  }
  void Hide(SurfaceId surface) override {
    surfaces.at(surface).shown = false;
    std::erase(stack, surface);
  }
  void Place(SurfaceId surface, const platform::Box& box) override { surfaces.at(surface).box = box; }
  bool Shape(SurfaceId surface, const std::vector<platform::Box>& rectangles) override {
    ++shapes;
    if (refuseShapes) return false;
    surfaces.at(surface).shape = rectangles;
    return true;
  }
  void Paint(SurfaceId surface) override { ++surfaces.at(surface).paints; }
  void Name(SurfaceId surface, const std::string& name) override { surfaces.at(surface).name = name; }

  // The system raises a surface on its own, as activation does.
  void RaiseOnItsOwn(SurfaceId surface) {
    std::erase(stack, surface);
    stack.push_back(surface);
  }
  // The surface shown directly above, kNoSurface for none.
  SurfaceId Above(SurfaceId surface) const {
    const auto at = std::find(stack.begin(), stack.end(), surface);
    return at == stack.end() || at + 1 == stack.end() ? kNoSurface : *(at + 1);
  }

  std::map<SurfaceId, FakeSurface> surfaces;
  std::vector<SurfaceId> stack;  // shown, bottom first
  int shapes = 0;
  int raises = 0;
  bool refuseShapes = false;

 private:
  SurfaceId Make() {
    const SurfaceId id{++last_};
    surfaces[id];
    return id;
  }
  std::intptr_t last_ = 0;
};

}  // namespace surfaces::testing
