/*
 * Turns window places, SHAPE rectangles and screenshots from the X connection into answers a test
 * can assert on. PadOrigin is the base for everything about the pad: PadShowsTheMound places its
 * grab by it and PressMound aims its click by it. A menu command runs from PressMound through
 * OpenMenu, which polls until the backend recognises the popup, to the backend's Choose. Window
 * places are read afresh on each call, so StartProgram has to succeed before the other steps can
 * find anything.
 */
#include "program_on_display.h"

#include <algorithm>

#include "shared/mound.h"
#include "wait.h"

namespace display_test {

using display_probe::Image;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::WindowInfo;

bool Inside(const std::vector<Rect>& shape, int x, int y) {
  for (const Rect& r : shape) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

Rect Bounds(const WindowInfo& window) {
  return {window.x, window.y, window.x + window.width, window.y + window.height};
}

// The witness is made on the backend's connection, so backend_ has to be declared, and so
// initialised, before witness_.
ProgramOnDisplay::ProgramOnDisplay()
    : backend_(MakeDisplayBackend()),
      witness_(std::make_unique<display_probe::WitnessWindow>(X(), 0, 0, kScreenWidth,
                                                              kScreenHeight, kWitnessColour)) {}

ProgramOnDisplay::~ProgramOnDisplay() {
  program_.reset();
  witness_.reset();
}

void ProgramOnDisplay::StartProgram() {
  program_ = backend_->StartProgram();
  ASSERT_TRUE(WaitUntil([&] { return X().MappedNamed(kPadName).has_value(); }, 30s))
      << program_->Output();
}

void ProgramOnDisplay::StartProgramAndSettle() {
  // A failed ASSERT returns only from the function it stands in; without this wrapper the wait
  // below would still run after a failed start.
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(WaitUntil([&] { return PadShowsTheMound(); }, 10s));
}

ProgramOnDisplay::Point ProgramOnDisplay::PadOrigin() {
  constexpr mound::Box box = mound::Extent();
  const std::vector<Rect> shape = ShapeOnScreen(kPadName);
  // With no pad mapped the origin is the screen's corner, where the picture does not match, so a
  // poll of PadShowsTheMound simply goes on.
  if (shape.empty()) return {0, 0};
  int left = shape.front().left, top = shape.front().top;
  for (const Rect& r : shape) {
    left = std::min(left, r.left);
    top = std::min(top, r.top);
  }
  // The shape starts where the mound does, not where the pad does. If the mound's box began at
  // column 1, a shape starting at 809 would give a pad at 808.
  return {left - box.left, top - box.top};
}

bool ProgramOnDisplay::PadShowsTheMound(std::map<std::uint32_t, int>* counts) {
  static const std::vector<std::uint32_t> picture = mound::Picture();
  const Point pad = PadOrigin();
  const Image shot = X().Grab(pad.x, pad.y, kPadWidth, kPadHeight);
  if (shot.width != kPadWidth || shot.height != kPadHeight) return false;
  // Polling calls this repeatedly, so old counts must go. After a false result the counts are
  // partial.
  if (counts) counts->clear();
  for (int y = 0; y < kPadHeight; ++y) {
    for (int x = 0; x < kPadWidth; ++x) {
      const bool inside = mound::Contains(x, y);
      // The picture is stored row by row: column 150 of row 9 is entry 9 * 303 + 150 = 2877.
      if (shot.At(x, y) != (inside ? picture[y * kPadWidth + x] : kWitnessColour)) return false;
      if (inside && counts) ++(*counts)[shot.At(x, y)];
    }
  }
  return true;
}

void ProgramOnDisplay::PressMound(int button, int column) {
  const Point pad = PadOrigin();
  X().Click(pad.x + column, pad.y + 9, button);
}

std::vector<WindowInfo> ProgramOnDisplay::MappedProgramWindows() {
  std::vector<WindowInfo> windows = X().TopLevels();
  std::erase_if(windows, [&](const WindowInfo& window) {
    return !window.mapped || window.id == witness_->Id();
  });
  return windows;
}

std::optional<WindowInfo> ProgramOnDisplay::OpenMenu(int column) {
  PressMound(3, column);
  std::optional<WindowInfo> menu;
  // The predicate keeps the window it found; after a timeout `menu` is empty, which is how the
  // caller learns of it.
  WaitUntil([&] { return (menu = MenuWindow()).has_value(); }, 10s);
  return menu;
}

void ProgramOnDisplay::ChooseFromMenu(Command command) {
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu) << "no popup menu";
  backend_->Choose(*menu, command);
}

std::vector<Rect> ProgramOnDisplay::ShapeOnScreen(const std::string& name) {
  const auto window = X().MappedNamed(name);
  if (!window) return {};
  std::vector<Rect> shape = X().Shape(window->id);
  // Shape rectangles are relative to their window: left 5 in a window at x 808 becomes 813.
  for (Rect& r : shape) r = {window->x + r.left, window->y + r.top, window->x + r.right,
                             window->y + r.bottom};
  return shape;
}

std::optional<ProgramOnDisplay::Frame> ProgramOnDisplay::StableFrame(const std::string& name) {
  const auto window = X().MappedNamed(name);
  if (!window) return std::nullopt;
  Frame frame{*window, ShapeOnScreen(name), {}};
  if (!frame.shape.empty()) {
    Rect box = frame.shape.front();
    for (const Rect& r : frame.shape) {
      box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
             std::max(box.bottom, r.bottom)};
    }
    // The screen's edge cuts the grab; so must the box, for the image's origin.
    box = {std::max(box.left, 0), std::max(box.top, 0), box.right, box.bottom};
    frame.imageLeft = box.left;
    frame.imageTop = box.top;
    frame.image = X().Grab(box.left, box.top, box.right - box.left, box.bottom - box.top);
  }
  const auto after = X().MappedNamed(name);
  // A window that moved, changed shape or vanished during the grab gives no frame; the caller may
  // try again.
  if (!after || Bounds(*after) != Bounds(*window) || ShapeOnScreen(name) != frame.shape) {
    return std::nullopt;
  }
  return frame;
}

std::map<std::uint32_t, int> ProgramOnDisplay::ColoursInside(const Frame& frame) {
  std::map<std::uint32_t, int> colours;
  const int left = frame.imageLeft, top = frame.imageTop;
  for (const Rect& r : frame.shape) {
    // Rectangles are in screen pixels, the image starts at (left, top). A rectangle from row -3 in
    // an image starting at row 0 is counted from row 0.
    for (int y = std::max(r.top - top, 0); y < std::min(r.bottom - top, frame.image.height); ++y) {
      for (int x = std::max(r.left - left, 0); x < std::min(r.right - left, frame.image.width);
           ++x) {
        ++colours[frame.image.At(x, y)];
      }
    }
  }
  return colours;
}

}  // namespace display_test
