// GTK parses the desktop's theme (some 11 ms for Adwaita) as it makes its first window,
// though the launch pad and the other popups paint themselves and use none of it. Until the
// pad is on screen GTK is given an empty theme of the program's own, through GTK_THEME, the
// one setting it reads before it has any; then the desktop's theme is loaded, before a menu,
// a dialog or a tooltip can show.
#pragma once

#include <optional>
#include <string>

namespace gtk_backend {

class StartTheme {
 public:
  // Before GTK makes its settings.
  StartTheme();
  StartTheme(const StartTheme&) = delete;
  StartTheme& operator=(const StartTheme&) = delete;

  // The theme the desktop or the user names, from now on. Once.
  void LoadDesktopTheme();

 private:
  // The user's own GTK_THEME, put back.
  std::optional<std::string> userTheme_;
};

}  // namespace gtk_backend
