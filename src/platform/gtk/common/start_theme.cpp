#include "platform/gtk/common/start_theme.h"

#include <gtk/gtk.h>

// Generated as C, with no C++ guards.
extern "C" {
#include "start_theme_resource.h"
}

namespace gtk_backend {

namespace {

constexpr char kThemeVariable[] = "GTK_THEME";
// The name the resource's prefix gives.
constexpr char kEmptyTheme[] = "Glimmerfall-start";

}  // namespace

StartTheme::StartTheme() {
  if (const char* theme = g_getenv(kThemeVariable)) userTheme_ = theme;
  start_theme_register_resource();
  g_setenv(kThemeVariable, kEmptyTheme, TRUE);
}

void StartTheme::LoadDesktopTheme() {
  // GTK reads the variable again each time it loads a theme.
  if (userTheme_) {
    g_setenv(kThemeVariable, userTheme_->c_str(), TRUE);
  } else {
    g_unsetenv(kThemeVariable);
  }
  // GTK loads the theme again whenever the setting is said to have changed.
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_notify(G_OBJECT(settings), "gtk-theme-name");
  start_theme_unregister_resource();
}

}  // namespace gtk_backend
