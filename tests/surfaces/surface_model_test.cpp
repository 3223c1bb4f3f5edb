// The surface model over a fake system: which surface shows which window, how the screen
// stacks them, what the system is given, and where a press goes.
#include <gtest/gtest.h>

#include "fake_native_surfaces.h"
#include "platform/surfaces/surface_model.h"

namespace surfaces::testing {
namespace {

using platform::Box;

constexpr gdi::HDC kPicture{7};

class SurfaceModelTest : public ::testing::Test {
 public:
  gdi::HWND Make(const Box& bounds, bool picture = false) {
    const gdi::HWND window{++last_};
    const SurfaceId own = native.Own();
    owns[window] = own;
    model.Add(window, own);
    model.SetBounds(window, bounds);
    if (picture) model.SetPicture(window, kPicture);
    return window;
  }
  // A window shaped as one square at its client (0, 0), shown.
  gdi::HWND Square(int x, int y, int size, bool picture = false) {
    const gdi::HWND window = Make({x, y, x + 100, y + 100}, picture);
    const std::vector<Box> shape{{0, 0, size, size}};
    EXPECT_TRUE(model.SetShape(window, &shape));
    model.SetVisible(window, true);
    return window;
  }
  // The windows as the screen stacks them, bottom first.
  std::vector<gdi::HWND> OnScreen() const {
    std::vector<gdi::HWND> windows;
    for (const SurfaceId surface : native.stack) {
      for (const Layer& layer : model.Layers(surface)) windows.push_back(layer.window);
    }
    return windows;
  }
  std::optional<Press> PressAt(int x, int y) const {
    for (auto it = native.stack.rbegin(); it != native.stack.rend(); ++it) {
      const FakeSurface& surface = native.surfaces.at(*it);
      const int dx = x - surface.box.left, dy = y - surface.box.top;
      const bool inside = std::any_of(surface.shape.begin(), surface.shape.end(), [&](const Box& b) {
        return dx >= b.left && dx < b.right && dy >= b.top && dy < b.bottom;
      });
      if (inside) return model.PressAt(*it, dx, dy);
    }
    return std::nullopt;
  }

  FakeNativeSurfaces native;
  platform::DeviceScale scale;
  SurfaceModel model{native, scale};
  std::map<gdi::HWND, SurfaceId> owns;
  std::intptr_t last_ = 0;
};

TEST_F(SurfaceModelTest, WindowsOfColourAloneShareOneSurfaceAndPicturesKeepTheirOwn) {
  const gdi::HWND pad = Square(0, 0, 10, /*picture=*/true);
  const gdi::HWND a = Square(100, 0, 10);
  const gdi::HWND b = Square(200, 0, 10);
  EXPECT_EQ(model.ShownBy(pad), owns[pad]);
  EXPECT_TRUE(model.Shared(model.ShownBy(a)));
  EXPECT_EQ(model.ShownBy(a), model.ShownBy(b));
  EXPECT_EQ(OnScreen(), (std::vector<gdi::HWND>{pad, a, b}));
  // The shared surface covers its windows' squares and shows their union.
  const FakeSurface& shared = native.surfaces.at(model.ShownBy(a));
  EXPECT_EQ(shared.name, "");
  EXPECT_EQ(shared.shape.size(), 2u);
  // Two spares besides the one in use, made when the windows were.
  EXPECT_EQ(native.surfaces.size(), 3u + 3u);
}

// A start puts the spares off: a shared surface is made only as a window needs it, and the
// spares once they are kept again.
TEST_F(SurfaceModelTest, SparesPutOffAreMadeOnlyWhenNeededUntilKeptAgain) {
  model.KeepSpares(false);
  Square(0, 0, 10, /*picture=*/true);
  EXPECT_EQ(native.surfaces.size(), 1u) << "a spare made ahead";
  const gdi::HWND burst = Square(100, 0, 10);
  EXPECT_TRUE(model.Shared(model.ShownBy(burst)));
  EXPECT_EQ(native.surfaces.size(), 2u + 1u);
  model.KeepSpares(true);
  EXPECT_EQ(native.surfaces.size(), 2u + 1u + 2u);
}

TEST_F(SurfaceModelTest, StackingFollowsShowsHidesAndJoins) {
  struct Step {
    const char* what;
    std::function<void(SurfaceModelTest&, std::vector<gdi::HWND>&)> act;
    std::vector<int> onScreen;  // indices into the windows made so far
    int sharedSurfaces;
  };
  std::vector<gdi::HWND> w;
  const Step steps[] = {
      {"a burst", [](auto& t, auto& w) { w.push_back(t.Square(0, 0, 5)); }, {0}, 1},
      {"a picture above it", [](auto& t, auto& w) { w.push_back(t.Square(10, 0, 5, true)); }, {0, 1}, 1},
      {"a burst above the picture: a new shared surface",
       [](auto& t, auto& w) { w.push_back(t.Square(20, 0, 5)); }, {0, 1, 2}, 2},
      {"another joins the top one", [](auto& t, auto& w) { w.push_back(t.Square(30, 0, 5)); },
       {0, 1, 2, 3}, 2},
      {"the picture hidden: its neighbours join, upper above lower",
       [](auto& t, auto& w) { t.model.SetVisible(w[1], false); }, {0, 2, 3}, 1},
      {"the lowest burst shown again goes on top",
       [](auto& t, auto& w) {
         t.model.SetVisible(w[0], false);
         t.model.SetVisible(w[0], true);
       },
       {2, 3, 0}, 1},
      {"every burst hidden", [](auto& t, auto& w) {
         for (int i : {0, 2, 3}) t.model.SetVisible(w[i], false);
       }, {}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this, w);
    std::vector<gdi::HWND> expected;
    for (int i : step.onScreen) expected.push_back(w[i]);
    EXPECT_EQ(OnScreen(), expected);
    int shared = 0;
    for (SurfaceId surface : native.stack) shared += model.Shared(surface);
    EXPECT_EQ(shared, step.sharedSurfaces);
  }
  // Spares kept: two, hidden and nameless.
  int hiddenShared = 0;
  for (const auto& [id, surface] : native.surfaces) {
    if (model.Shared(id) && !surface.shown) {
      ++hiddenShared;
      EXPECT_EQ(surface.name, "");
    }
  }
  EXPECT_EQ(hiddenShared, 2);
}

// A press activates the pad, which raises it above the bursts in flight: the model puts it
// back, so the next burst shows above the pad and a press on it does not reach the pad.
TEST_F(SurfaceModelTest, ASurfaceTheSystemRaisedGoesBackBelowWhatFlies) {
  const gdi::HWND pad = Square(0, 0, 50, /*picture=*/true);
  const gdi::HWND burst = Square(10, 10, 5);
  native.RaiseOnItsOwn(owns[pad]);
  model.Restacked(owns[pad], native.Above(owns[pad]));
  EXPECT_EQ(OnScreen(), (std::vector<gdi::HWND>{pad, burst}));
  const int raises = native.raises;
  // Its own report of the move back changes nothing.
  model.Restacked(owns[pad], native.Above(owns[pad]));
  EXPECT_EQ(native.raises, raises);

  const gdi::HWND next = Square(20, 20, 5);
  EXPECT_EQ(OnScreen(), (std::vector<gdi::HWND>{pad, burst, next}));
  EXPECT_EQ(PressAt(22, 22), (Press{next, 2, 2}));
  EXPECT_EQ(PressAt(30, 30), (Press{pad, 30, 30}));
}

TEST_F(SurfaceModelTest, ASharedSurfaceTheSystemLoweredGoesBackOnTop) {
  const gdi::HWND pad = Square(0, 0, 50, /*picture=*/true);
  const gdi::HWND burst = Square(10, 10, 5);
  const SurfaceId shared = model.ShownBy(burst);
  native.RaiseOnItsOwn(owns[pad]);
  model.Restacked(shared, native.Above(shared));
  EXPECT_EQ(OnScreen(), (std::vector<gdi::HWND>{pad, burst}));
}

TEST_F(SurfaceModelTest, APressGoesToTheTopShapeUnderItAndBetweenShapesFallsThrough) {
  const gdi::HWND pad = Square(0, 0, 100, /*picture=*/true);
  const gdi::HWND lower = Square(10, 10, 20);
  const gdi::HWND upper = Square(20, 20, 20);
  struct Case {
    int x, y;
    std::optional<Press> expected;
  };
  const Case cases[] = {
      {12, 12, Press{lower, 2, 2}},
      {25, 25, Press{upper, 5, 5}},   // both shapes: the upper one
      {39, 39, Press{upper, 19, 19}},
      {12, 35, Press{pad, 12, 35}},   // between the shared shapes: the pad below
      {150, 150, std::nullopt},       // nothing there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press at " << c.x << "," << c.y);
    EXPECT_EQ(PressAt(c.x, c.y), c.expected);
  }
}

TEST_F(SurfaceModelTest, AHeldFrameGivesTheSystemOneShapeAtItsEnd) {
  const gdi::HWND a = Square(0, 0, 5);
  const gdi::HWND b = Square(10, 0, 5);
  const int before = native.shapes;
  {
    const SurfaceModel::Hold hold(model);
    for (int i = 1; i <= 10; ++i) {
      const std::vector<Box> shape{{0, 0, i, i}};
      EXPECT_TRUE(model.SetShape(a, &shape));
      EXPECT_TRUE(model.SetShape(b, &shape));
    }
    EXPECT_EQ(native.shapes, before);
    {
      // What waits goes out when a menu's loop starts.
      const SurfaceModel::NestedLoop loop(model);
      EXPECT_EQ(native.shapes, before + 1);
      const std::vector<Box> shape{{0, 0, 3, 3}};
      EXPECT_TRUE(model.SetShape(a, &shape));
      EXPECT_EQ(native.shapes, before + 2);
    }
    // The frame's hold holds again.
    const std::vector<Box> shape{{0, 0, 3, 3}};
    EXPECT_TRUE(model.SetShape(b, &shape));
    EXPECT_EQ(native.shapes, before + 2);
  }
  EXPECT_EQ(native.shapes, before + 3);
  EXPECT_EQ(PressAt(2, 2), (Press{a, 2, 2}));
  EXPECT_EQ(PressAt(4, 4), std::nullopt);
}

TEST_F(SurfaceModelTest, ARefusedShapeIsReportedAndTheScreenKeepsTheOldOne) {
  const gdi::HWND a = Square(0, 0, 5);
  native.refuseShapes = true;
  const std::vector<Box> grown{{0, 0, 20, 20}};
  EXPECT_FALSE(model.SetShape(a, &grown));
  EXPECT_EQ(PressAt(10, 10), std::nullopt);
  EXPECT_EQ(PressAt(2, 2), (Press{a, 2, 2}));

  // Refused at the end of a hold: the window's next reshape says so.
  {
    const SurfaceModel::Hold hold(model);
    EXPECT_TRUE(model.SetShape(a, &grown));
  }
  EXPECT_EQ(PressAt(10, 10), std::nullopt);
  native.refuseShapes = false;
  EXPECT_FALSE(model.SetShape(a, &grown));
  EXPECT_EQ(PressAt(10, 10), std::nullopt);
  EXPECT_TRUE(model.SetShape(a, &grown));
  EXPECT_EQ(PressAt(10, 10), (Press{a, 10, 10}));
}

TEST_F(SurfaceModelTest, APictureReshapedOnScreenSharesFromThenOn) {
  const gdi::HWND pad = Square(0, 0, 50, /*picture=*/true);
  const gdi::HWND layer = Square(100, 0, 5, /*picture=*/true);
  EXPECT_EQ(model.ShownBy(layer), owns[layer]);
  const std::vector<Box> moved{{0, 10, 5, 15}};
  EXPECT_TRUE(model.SetShape(layer, &moved));
  EXPECT_TRUE(model.Shared(model.ShownBy(layer)));
  EXPECT_FALSE(native.surfaces.at(owns[layer]).shown);
  const gdi::HWND burst = Square(200, 0, 5);
  EXPECT_EQ(model.ShownBy(burst), model.ShownBy(layer));
  EXPECT_EQ(OnScreen(), (std::vector<gdi::HWND>{pad, layer, burst}));
  // The pad is not on top, so it keeps its own surface.
  EXPECT_TRUE(model.SetShape(pad, &moved));
  EXPECT_EQ(model.ShownBy(pad), owns[pad]);
}

TEST_F(SurfaceModelTest, ShapesGoToTheSystemInDevicePixelsOfTheScale) {
  scale = platform::DeviceScale(3, 2);
  model.ScaleChanged();
  const gdi::HWND a = Make({1, 1, 11, 11});
  const std::vector<Box> shape{{0, 0, 1, 1}, {2, 0, 3, 1}};
  EXPECT_TRUE(model.SetShape(a, &shape));
  model.SetVisible(a, true);
  const FakeSurface& surface = native.surfaces.at(model.ShownBy(a));
  // Logical 1 and 3 are device 1..2 and 4..5: the box starts at device pixel 1.
  EXPECT_EQ(surface.box, (Box{1, 1, 6, 3}));
  EXPECT_EQ(surface.shape, (std::vector<Box>{{0, 0, 2, 2}, {3, 0, 5, 2}}));
  EXPECT_EQ(model.PressAt(model.ShownBy(a), 4, 0), (Press{a, 2, 0}));
  EXPECT_EQ(model.PressAt(model.ShownBy(a), 2, 0), std::nullopt);
}

}  // namespace
}  // namespace surfaces::testing
