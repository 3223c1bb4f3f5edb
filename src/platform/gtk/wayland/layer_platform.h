// The platform on a Wayland compositor that offers the layer shell: each platform window a
// surface of its own on the overlay layer (see LayerWindow), placed from the corner of what
// the session's panels leave, which is the toolkit's screen (see LayerWorkArea). It needs
// no surface model: the layer shell stacks a surface only by mapping it anew, on top, so no
// surface could be put back below another as the model restacks, and what sharing saves on
// X is the server clipping shaped sibling windows against each other. A layer surface can
// be no dialog's parent, and the overlay layer stays above every window anyway: a dialog
// opens at the centre, clear of the pad.
#pragma once

#include <memory>

#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/wayland/layer_work_area.h"

namespace gtk_backend {

class LayerPlatform final : public GtkPlatform {
 public:
  // Connects to the compositor; null when GTK cannot.
  static std::unique_ptr<LayerPlatform> Open(int* argc, char*** argv, UserLanguage language,
                                             std::unique_ptr<StartTheme> theme);

  bool ClaimDisplay() override;

 private:
  LayerPlatform(UserLanguage language, std::unique_ptr<StartTheme> theme);

  std::unique_ptr<GtkPlatformWindow> NewWindow(gdi::HWND handle,
                                               platform::WindowListener* listener) override;
  void Remeasured(MeasuredScreen& screen) override;

  std::unique_ptr<LayerWorkArea> workArea_;
};

}  // namespace gtk_backend
