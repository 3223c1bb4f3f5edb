#include "ui/version_box.h"

#include "toolkit/user_text.h"
#include "ui/version_icon.h"

namespace ui {

namespace {

// The default font of a form on a Japanese system; Label1 keeps it.
const toolkit::DialogFont kBoxFont{"MS UI Gothic", 9, false, 128};
constexpr gdi::COLORREF kWhite = 0x00FFFFFF;

toolkit::DialogDescription Describe() {
  const toolkit::Icon icon = VersionIcon();

  toolkit::DialogDescription box;
  box.caption = toolkit::UserText("バージョン情報");
  box.borderStyle = toolkit::kFixedDialog;
  box.clientWidth = 3945;
  box.clientHeight = 1125;
  box.icon = icon;

  const toolkit::DialogButton command1{"OK", 3075, 120, 795, 345, true};
  box.buttons = {command1};

  const toolkit::DialogImage image1{180, 210, icon.width, icon.height, icon.pixels};
  box.images = {image1};

  const toolkit::DialogLabel label3{
      "Glimmerfall", 870, 180, 2220, 285, {"ＭＳ Ｐ明朝", 11.25f, true, 128}};
  const toolkit::DialogLabel label2_1{
      "Version 1.0.0", 1515, 525, 1515, 285, {"Times New Roman", 9.75f, true, 0}};
  const toolkit::DialogLabel label1{
      toolkit::UserText("Click the mound to launch."), 780, 930, 2775, 225, kBoxFont};
  box.labels = {label3, label2_1, label1};

  // Drawn in this order, the white line and the dark one below it read as one engraved
  // separator once the client area clips them.
  const toolkit::DialogLine line1_2{-135, 870, 10330, 870, 1, kWhite};
  const toolkit::DialogLine line1_3{-45, 885, 10330, 885, 2, std::nullopt};
  const toolkit::DialogLine line1_4{-60, 870, 10330, 870, 1, kWhite};
  box.lines = {line1_2, line1_3, line1_4};
  return box;
}

}  // namespace

VersionBox::VersionBox(toolkit::App& app) : ModalDialog(app, kVersionBoxName, Describe()) {}

}  // namespace ui
