// A message box with an OK button alone.
#pragma once

#include <string>

namespace gtk_backend {

// Modal; returns when the box has been closed.
void RunMessageBox(const std::string& caption, const std::string& text);

}  // namespace gtk_backend
