// A modal dialog form described declaratively in twips and shown through the platform's
// modal dialog, which speaks pixels. The form is loaded while the dialog is open, so it is
// listed among the loaded forms, and unloaded when the dialog closes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/platform.h"
#include "toolkit/form.h"
#include "toolkit/icon.h"

namespace toolkit {

class App;
class Screen;

// The one frame the platform gives a dialog: fixed, with title bar and close box, no
// minimise or maximise button, not in the taskbar, centred on the screen.
inline constexpr int kFixedDialog = 3;

struct DialogFont {
  std::string name;
  float size = 9;  // points
  bool bold = false;
  int charset = 0;
};

struct DialogLabel {
  std::string caption;
  float left = 0, top = 0, width = 0, height = 0;
  DialogFont font;
};

struct DialogLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int borderWidth = 1;  // pixels
  std::optional<gdi::COLORREF> borderColor;  // none: the system's window-text colour
};

// A picture at its natural size.
struct DialogImage {
  float left = 0, top = 0;
  int width = 0, height = 0;          // pixels
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB rows
};

struct DialogButton {
  std::string caption;
  float left = 0, top = 0, width = 0, height = 0;
  bool isDefault = false;  // Enter presses it
};

struct DialogDescription {
  std::string caption;
  int borderStyle = kFixedDialog;
  float clientWidth = 0, clientHeight = 0;
  std::vector<DialogLabel> labels;
  std::vector<DialogLine> lines;
  std::vector<DialogImage> images;
  std::vector<DialogButton> buttons;
  std::optional<Icon> icon;
};

// Every twips position and size becomes a pixel offset on its axis
// (Screen::TwipsToPixelOffset), sizes too. A border style other than kFixedDialog raises an
// invalid-procedure-call error. The result points at the description's icon.
platform::DialogLayout ToDialogLayout(const DialogDescription& description, Screen& screen);

class ModalDialog : public Form {
 public:
  ModalDialog(App& app, std::string name, DialogDescription description);

  const DialogDescription& Description() const { return description_; }

  // Loads the form, runs the dialog until a button or the close box closes it, then
  // unloads the form (from code for a button, from the control menu for the close box).
  // Returns the index of the button, or -1 for the close box.
  int ShowModal();

 protected:
  // The platform makes the dialog's window; the form is only its place among the loaded.
  bool HasPlatformWindow() const override { return false; }

 private:
  DialogDescription description_;
};

}  // namespace toolkit
