// Whatever else in the process made its GDI objects current last (here a headless desktop),
// the GTK platform's timers and presses make its own current: the program's gdi calls, made
// from them, shape the window on screen.
#include "platform_contract/platform_contract.h"

#include <memory>

#include "platform/headless/headless_desktop.h"

namespace platform_contract {
namespace {

// Answers every timer and press by shaping its window anew, by gdi calls alone.
class Reshaper : public platform::WindowListener {
 public:
  explicit Reshaper(platform::Platform& platform) : platform_(platform) {
    window = platform.CreateWindow(this);
    platform.SetBounds(window, 100, 100, 100, 100);
    platform.SetBackground(window, 0x0000FF);
    platform.SetVisible(window, true);
  }
  ~Reshaper() { platform_.DestroyWindow(window); }
  void OnMousePress(int, int, int) override { Reshape(); }
  void OnCloseRequest() override {}
  void Reshape() {
    ++entries;
    const gdi::HRGN shape = gdi::CreateRectRgn(0, 0, 20 + entries, 20);
    if (gdi::SetWindowRgn(window, shape, 1) == 0) {
      gdi::DeleteObject(shape);
      ++failures;
    }
  }

  gdi::HWND window{};
  int entries = 0;
  int failures = 0;

 private:
  platform::Platform& platform_;
};

TEST(GtkEntriesTest, TimersAndPressesActOnThePlatformsObjects) {
  const std::unique_ptr<Backend> backend = MakeBackend();
  platform::Platform& platform = backend->Platform();
  Reshaper program(platform);
  headless::HeadlessDesktop other;  // made last, so current

  int timer = 0;
  timer = platform.StartTimer(10, [&] {
    platform.StopTimer(timer);
    program.Reshape();
  });
  ASSERT_TRUE(backend->RunUntil([&] { return program.entries == 1; }));
  other.Gdi().MakeCurrent();
  backend->Press(110, 110);
  ASSERT_TRUE(backend->RunUntil([&] { return program.entries == 2; }));

  EXPECT_EQ(program.failures, 0) << "a gdi call went to the headless desktop";
  EXPECT_EQ(backend->SeenAt(121, 110), gdi::RgbFromColorref(0x0000FF))
      << "the shape of the second entry";
  EXPECT_EQ(backend->SeenAt(123, 110), kDesktopRgb);
}

}  // namespace
}  // namespace platform_contract
