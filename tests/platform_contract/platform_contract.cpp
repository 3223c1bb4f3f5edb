/*
 * Builds the fixture the contract tests run on, turning window layouts into platform calls and
 * reading screen pixels and presses back as text. Window makes the native window with its
 * recorder, and the recorder appends to the shared press list whatever the platform delivers.
 * PressAt compares that list and the desktop's press count before and after a press to tell where
 * it landed. Windows and timers are remembered as they are made, so that TearDown can release them
 * and then count the GDI objects left.
 */
#include "platform_contract.h"

#include <cstdio>
#include <utility>

namespace platform_contract {

// Hears a window's presses and writes them down in the fixture's one list, in order.
class ContractTest::Recorder : public platform::WindowListener {
 public:
  Recorder(ContractTest& test, std::string name) : test_(test), name_(std::move(name)) {}
  void OnMousePress(int, int x, int y) override {
    test_.presses_.push_back(name_ + " " + std::to_string(x) + " " + std::to_string(y));
    // The answer is taken out before it runs, so a press arriving while it is still running, say
    // inside a modal loop, does not start it again, and it may set a new one.
    if (const std::function<void()> answer = std::exchange(test_.answer_, {})) answer();
  }
  void OnCloseRequest() override {}

 private:
  ContractTest& test_;
  std::string name_;
};

// The platform holds a bare pointer to the recorder, so this record has to outlive its window.
struct ContractTest::Made {
  WindowLayout layout;
  std::unique_ptr<Recorder> recorder;
  gdi::HWND handle{};
  gdi::HDC picture = gdi::kNoDC;
};

ContractTest::ContractTest() : backend_(MakeBackend()) {}
ContractTest::~ContractTest() = default;

void ContractTest::SetUp() {
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  const std::string difference =
      backend_->DifferenceIn(std::string(test.test_suite_name()) + "." + test.name());
  if (!difference.empty()) GTEST_SKIP() << difference;
}

void ContractTest::TearDown() {
  // The list keeps timers that a test has already stopped, so StopTimer must accept such an id
  // again.
  for (const int timer : timers_) Platform().StopTimer(timer);
  for (const auto& made : windows_) {
    // The window lets go of its picture first, and the surface is deleted only once the window is
    // gone.
    if (made->picture != gdi::kNoDC) Platform().SetBackBuffer(made->handle, gdi::kNoDC);
    Platform().DestroyWindow(made->handle);
    if (made->picture != gdi::kNoDC) gdi::DeleteSurface(made->picture);
  }
  // Runs while the recorders still exist, and before the count, so that work left by the
  // destruction is not taken for a leak.
  Platform().ProcessPendingEvents();
  const gdi::LiveObjects after = gdi::CountLiveObjects();
  EXPECT_EQ(after.regions, 0) << "regions leaked";
  EXPECT_EQ(after.brushes, 0) << "brushes leaked";
  EXPECT_EQ(after.surfaces, 0) << "surfaces leaked";
}

gdi::HWND ContractTest::Window(const WindowLayout& layout) {
  auto made = std::make_unique<Made>();
  made->layout = layout;
  made->recorder = std::make_unique<Recorder>(*this, layout.name);
  made->handle = Platform().CreateWindow(made->recorder.get());
  EXPECT_NE(made->handle, gdi::HWND{0});
  Platform().SetWindowName(made->handle, layout.name);
  Platform().SetBounds(made->handle, layout.x, layout.y, layout.width, layout.height);
  Platform().SetBackground(made->handle, layout.colour);
  if (layout.picture) {
    made->picture = gdi::CreateSurface(layout.width, layout.height);
    gdi::FillSurface(made->picture, layout.colour);
    Platform().SetBackBuffer(made->handle, made->picture);
  }
  if (!layout.shape.empty()) {
    const gdi::HRGN shape = gdi::CreateRectsRgn(layout.shape.data(), layout.shape.size());
    if (!layout.holes.empty()) {
      const gdi::HRGN holes = gdi::CreateRectsRgn(layout.holes.data(), layout.holes.size());
      gdi::CombineRgn(shape, shape, holes, gdi::RGN_DIFF);
      gdi::DeleteObject(holes);
    }
    // On success the window owns the region, so it is not deleted here; `holes` was only read and
    // had to be.
    EXPECT_NE(gdi::SetWindowRgn(made->handle, shape, 1), 0);
  }
  windows_.push_back(std::move(made));
  return windows_.back()->handle;
}

gdi::HWND ContractTest::Handle(const std::string& name) const {
  for (const auto& made : windows_) {
    if (made->layout.name == name) return made->handle;
  }
  ADD_FAILURE() << "no window " << name;
  return gdi::HWND{0};
}

void ContractTest::Show(const std::string& name) { Platform().SetVisible(Handle(name), true); }
void ContractTest::Hide(const std::string& name) { Platform().SetVisible(Handle(name), false); }

// A window's press wins over the desktop's if both counts rise. For a window at (100, 100), a
// press at (120, 120) gives "<name> 20 20".
std::string ContractTest::PressAt(int x, int y) {
  const std::size_t pressed = presses_.size();
  const int reachedDesktop = Screen().DesktopPresses();
  Screen().Press(x, y);
  const bool landed = Screen().RunUntil([&] {
    return presses_.size() > pressed || Screen().DesktopPresses() > reachedDesktop;
  });
  if (!landed) return "nowhere";
  return presses_.size() > pressed ? presses_.back() : "desktop";
}

std::string ContractTest::SeenAt(int x, int y) {
  const std::uint32_t seen = Screen().SeenAt(x, y);
  if (seen == kDesktopRgb) return "desktop";
  for (const auto& made : windows_) {
    // A COLORREF keeps red in its low byte, so a layout's 0x0000FF matches a seen 0xFF0000.
    // Windows sharing a colour all read as the first one made.
    if (gdi::RgbFromColorref(made->layout.colour) == seen) return made->layout.name;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(seen));
  return hex;
}

int ContractTest::StartTimer(int intervalMs, std::function<void()> onTimer) {
  timers_.push_back(Platform().StartTimer(intervalMs, std::move(onTimer)));
  return timers_.back();
}

}  // namespace platform_contract
