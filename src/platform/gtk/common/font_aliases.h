// The fonts the program's dialogs name are Windows fonts; fontconfig is told which Debian
// fonts stand in for them.
#pragma once

namespace gtk_backend {

// Adds the aliases to the current fontconfig configuration. Call before gtk_init, so every
// font map GTK makes sees them.
void LoadFontAliases();

}  // namespace gtk_backend
