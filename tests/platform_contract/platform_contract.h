// The contract of platform::Platform, written once and compiled into the tests of each
// backend: the headless desktop, GTK on its own Xvfb and on sway's layer shell, and Win32
// under Wine. The tests drive the interface alone and check what a person would see, read
// back the backend's own way: the colour on screen at a pixel, and where a press made
// there as the user makes it lands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/platform.h"

namespace platform_contract {

// What shows, and takes the presses, where the platform's windows leave the screen alone.
constexpr std::uint32_t kDesktopRgb = 0x406080;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual platform::Platform& Platform() = 0;
  // The colour (0x00RRGGBB) a person sees at the screen pixel once the platform has
  // handled what it was asked.
  virtual std::uint32_t SeenAt(int x, int y) = 0;
  // A left press and release at the screen pixel, as the user makes them.
  virtual void Press(int x, int y) = 0;
  // "Return" or "Escape" pressed and released as the user does, to the window with the
  // keyboard, handled when events are next processed.
  virtual void PressKey(const std::string& key) = 0;
  // How many presses the desktop below the platform's windows received.
  virtual int DesktopPresses() = 0;
  // Runs the event loop until the condition holds (true) or the backend gives up (false).
  virtual bool RunUntil(const std::function<bool()>& condition) = 0;
  // Runs the event loop for the time, on the backend's clock, and returns how often the
  // loop woke meanwhile.
  virtual int RunCountingWakes(std::chrono::milliseconds time) = 0;
  // GDI objects of another platform in the process, made current: the gdi calls go to
  // them until the platform makes its own current again. They go with the result.
  virtual std::shared_ptr<void> OtherObjectsMadeCurrent() = 0;
  // What the backend does instead of what the case ("Suite.Name") asks, for a case it is
  // known to fail; empty for every other. Such a case is skipped with that text.
  virtual std::string DifferenceIn(const std::string& /*testCase*/) { return {}; }
};

// Defined once by each test program: a fresh backend for every test.
std::unique_ptr<Backend> MakeBackend();

struct WindowLayout {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels
  gdi::COLORREF colour = 0;
  // Shows a picture of the colour from a back buffer, rather than the background colour.
  bool picture = false;
  // Client pixels, with `holes` taken out of their union; none for the whole window.
  std::vector<gdi::RECT> shape = {};
  std::vector<gdi::RECT> holes = {};
};

// Each test has a backend of its own; the windows, pictures and timers it makes go at the
// end, and the GDI objects still alive then it leaked.
class ContractTest : public ::testing::Test {
 protected:
  ContractTest();
  ~ContractTest() override;
  void SetUp() override;
  void TearDown() override;

  platform::Platform& Platform() { return backend_->Platform(); }
  Backend& Screen() { return *backend_; }

  // Made and shaped hidden; its presses are recorded under its name.
  gdi::HWND Window(const WindowLayout& layout);
  void Show(const std::string& name);
  void Hide(const std::string& name);
  gdi::HWND Handle(const std::string& name) const;

  // Presses at the screen pixel and says where the press landed: "<name> <x> <y>" in the
  // window's client pixels, "desktop" when it reached the desktop, or "nowhere".
  std::string PressAt(int x, int y);
  // What a person sees at the screen pixel: the name of the window whose colour shows
  // there, "desktop", or the colour in hex.
  std::string SeenAt(int x, int y);

  int StartTimer(int intervalMs, std::function<void()> onTimer);
  // Runs once, inside the handling of the next press a window takes, once it is written
  // down: the program's answer to that press.
  void WhenPressed(std::function<void()> answer) { answer_ = std::move(answer); }

 private:
  struct Made;
  class Recorder;

  std::unique_ptr<Backend> backend_;
  std::vector<std::unique_ptr<Made>> windows_;
  std::vector<std::string> presses_;
  std::function<void()> answer_;
  std::vector<int> timers_;
};

}  // namespace platform_contract
