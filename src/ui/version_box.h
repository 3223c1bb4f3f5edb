// frm_Version: the modal version box with the product title, the version, an engraved
// separator, a one-line notice, the icon and an OK button that Enter presses.
#pragma once

#include "toolkit/modal_dialog.h"

namespace ui {

inline constexpr const char* kVersionBoxName = "frm_Version";

class VersionBox : public toolkit::ModalDialog {
 public:
  explicit VersionBox(toolkit::App& app);
};

}  // namespace ui
