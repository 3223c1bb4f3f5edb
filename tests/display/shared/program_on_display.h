// The program of one backend on an X server, seen the way a person sees it: the windows X
// holds, their SHAPE rectangles and the pixels on screen, driven by XTest presses and keys.
// A witness window of the test's own lies under everything, so its colour shows where the
// program is see-through and its presses where it is click-through. The behaviours every
// backend shares are written once against this fixture; each end-to-end test program
// supplies its backend (GTK on a private Xvfb, the Windows build under Wine).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image_difference.h"
#include "process.h"
#include "witness_window.h"
#include "x_client.h"

namespace display_test {

using namespace std::chrono_literals;

// The screen both backends' servers have.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The launch pad: (28800 - 4545) twips rounded, halved with truncation: 12127 twips,
// pixel 808; on the bottom edge of the work area, which is the whole screen here.
constexpr int kPadLeft = 808;
constexpr int kPadWidth = 303;
constexpr int kPadHeight = 11;

// The names of the windows in the program's window list are its forms' design names.
constexpr const char* kPadName = "Form1";
constexpr const char* kLayerName = "frmHYU";
constexpr const char* kBurstName = "frmRGNCommon";
constexpr const char* kVersionBoxCaption = "バージョン情報";

constexpr std::uint32_t kWitnessColour = 0x00123456;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kDarkGrey = 0x808080;

enum class Command { kVersionBox, kExit };

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual display_probe::XClient& X() = 0;
  // Starts the program. Its windows go above those already mapped.
  virtual std::unique_ptr<display_probe::Process> StartProgram() = 0;
  // Among the mapped windows other than the witness, the popup menu while it is open.
  virtual std::optional<display_probe::WindowInfo> FindMenu(
      const std::vector<display_probe::WindowInfo>& mapped) = 0;
  // Chooses a command from the open menu as a user of this backend would.
  virtual void Choose(const display_probe::WindowInfo& menu, Command command) = 0;
};

// Defined once by each end-to-end test program.
std::unique_ptr<DisplayBackend> MakeDisplayBackend();

using display_probe::Difference;
bool Inside(const std::vector<display_probe::Rect>& shape, int x, int y);
display_probe::Rect Bounds(const display_probe::WindowInfo& window);

class ProgramOnDisplay : public ::testing::Test {
 protected:
  ProgramOnDisplay();
  ~ProgramOnDisplay() override;

  display_probe::XClient& X() { return backend_->X(); }
  DisplayBackend& Backend() { return *backend_; }
  display_probe::Process& Program() { return *program_; }
  display_probe::WitnessWindow& Witness() { return *witness_; }
  // Before the connection it was made on goes.
  void DropWitness() { witness_.reset(); }

  // Starts the program and waits for its launch pad.
  void StartProgram();
  // Started, and the pad painted: the screen is as it stays until the first press.
  void StartProgramAndSettle();

  display_probe::WindowInfo Pad() { return X().MappedNamed(kPadName).value(); }
  // The top-left of the pad's 303 x 11 rectangle on screen. (A backend may make the pad's
  // window only as big as the mound's box.)
  struct Point {
    int x, y;
  };
  Point PadOrigin();
  // Whether the screen under the pad is the mound picture inside the mound and the witness
  // around it; counts the colours inside.
  bool PadShowsTheMound(std::map<std::uint32_t, int>* counts = nullptr);
  // A point on the mound: row 9 spans columns 1 to 300.
  void PressMound(int button, int column = 150);
  // The mapped windows other than the witness.
  std::vector<display_probe::WindowInfo> MappedProgramWindows();
  std::optional<display_probe::WindowInfo> MenuWindow() {
    return backend_->FindMenu(MappedProgramWindows());
  }
  // A right press on the mound; waits for the menu.
  std::optional<display_probe::WindowInfo> OpenMenu(int column = 150);
  void ChooseFromMenu(Command command);
  std::optional<display_probe::WindowInfo> VersionBox() {
    return X().MappedNamed(kVersionBoxCaption);
  }

  // The mapped window's shape in screen pixels, none when it is not mapped.
  std::vector<display_probe::Rect> ShapeOnScreen(const std::string& name);
  // The window of that name, its shape in screen pixels and the screen under the shape's
  // bounding box (at `imageLeft`, `imageTop`), from one frame: place and shape are read
  // before and after the screenshot and must not have changed in between. Grabbing only
  // the box keeps that span short, so a busy machine still catches a moving rocket whole.
  struct Frame {
    display_probe::WindowInfo window;
    std::vector<display_probe::Rect> shape;
    display_probe::Image image;
    int imageLeft = 0, imageTop = 0;
  };
  std::optional<Frame> StableFrame(const std::string& name);
  // The colours on screen inside the window's shape, with how often each is seen.
  static std::map<std::uint32_t, int> ColoursInside(const Frame& frame);

 private:
  std::unique_ptr<DisplayBackend> backend_;
  std::unique_ptr<display_probe::WitnessWindow> witness_;
  std::unique_ptr<display_probe::Process> program_;
};

}  // namespace display_test
