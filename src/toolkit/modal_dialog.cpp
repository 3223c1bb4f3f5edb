/*
 * Turns a dialog description in twips into the platform's pixel layout and runs it modally.
 * ShowModal loads the form, builds the layout, translates its texts, blocks in the platform until
 * the dialog closes, and then unloads the form. The layout is built anew for each showing, so the
 * stored description stays in its original language and units.
 */
#include "toolkit/modal_dialog.h"

#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"

namespace toolkit {

namespace {

struct PixelScale {
  float perPixelX;
  float perPixelY;
  int X(float twips) const { return Screen::TwipsToPixelOffset(twips, perPixelX); }
  int Y(float twips) const { return Screen::TwipsToPixelOffset(twips, perPixelY); }
};

// The platform takes a numeric weight: bold becomes 700, anything else 400.
platform::DialogFont ToPlatform(const DialogFont& font) {
  return {font.name, font.size, font.bold ? 700 : 400, font.charset};
}

// Every text the box shows, in the user's language. The fonts stay: the labels' boxes are
// measured for them, and the desktop's own fallback finds the glyphs they lack.
void ShowInUserLanguage(platform::DialogLayout& layout, platform::Platform& platform) {
  layout.caption = platform.InUserLanguage(layout.caption);
  for (platform::DialogLabel& label : layout.labels) label.text = platform.InUserLanguage(label.text);
  for (platform::DialogButton& button : layout.buttons) {
    button.caption = platform.InUserLanguage(button.caption);
  }
}

}  // namespace

platform::DialogLayout ToDialogLayout(const DialogDescription& description, Screen& screen) {
  if (description.borderStyle != kFixedDialog) {
    throw RuntimeError(kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  const PixelScale px{screen.TwipsPerPixelX(), screen.TwipsPerPixelY()};

  platform::DialogLayout layout;
  layout.caption = description.caption;
  layout.clientWidth = px.X(description.clientWidth);
  layout.clientHeight = px.Y(description.clientHeight);
  for (const DialogLabel& label : description.labels) {
    layout.labels.push_back({label.caption, px.X(label.left), px.Y(label.top),
                           px.X(label.width), px.Y(label.height), ToPlatform(label.font)});
  }
  for (const DialogLine& line : description.lines) {
    // Only the end points are scaled; borderWidth is already in pixels, as are the width and
    // height of an image below.
    layout.lines.push_back({px.X(line.x1), px.Y(line.y1), px.X(line.x2), px.Y(line.y2),
                          line.borderWidth,
                          line.borderColor.value_or(platform::kSystemTextColour)});
  }
  for (const DialogImage& image : description.images) {
    layout.images.push_back(
        {px.X(image.left), px.Y(image.top), image.width, image.height, image.pixels});
  }
  for (const DialogButton& button : description.buttons) {
    layout.buttons.push_back({button.caption, px.X(button.left), px.Y(button.top),
                            px.X(button.width), px.Y(button.height), button.isDefault});
  }
  // Borrowed, not copied: the description must outlive the layout. In ShowModal it is a member, so
  // it lasts through the modal run.
  layout.icon = description.icon ? &*description.icon : nullptr;
  return layout;
}

ModalDialog::ModalDialog(App& app, std::string name, DialogDescription description)
    : Form(app, std::move(name)), description_(std::move(description)) {
  // Reads the member, since the parameter has been moved from by now.
  SetCaption(description_.caption);
}

int ModalDialog::ShowModal() {
  Load();
  platform::DialogLayout layout = ToDialogLayout(description_, Application().Screen());
  ShowInUserLanguage(layout, Application().Platform());
  const int pressed = Application().Platform().RunModalDialog(layout);
  // A negative result means the close box, so OnQueryUnload sees the matching mode. If it cancels,
  // the form stays loaded although the dialog has closed, and the result is returned all the same.
  Unload(pressed < 0 ? kUnloadFromControlMenu : kUnloadFromCode);
  return pressed;
}

}  // namespace toolkit
