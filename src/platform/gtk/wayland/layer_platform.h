// The platform on a Wayland compositor that offers the layer shell: each platform window a
// surface of its own on the top or overlay layer (see LayerWindow), placed from the corner of
// what the session's panels leave, which is the toolkit's screen (see LayerWorkArea). It
// needs no surface model: the layer shell cannot restack the surfaces of a layer, so no
// surface could be put back below another as the model restacks, and what sharing saves on
// X is the server clipping shaped sibling windows against each other. A layer surface can
// be no dialog's parent, and the overlay layer stays above every window anyway: a dialog
// opens at the centre, clear of the pad.
#pragma once

#include <memory>

#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/wayland/layer_window.h"
#include "platform/gtk/wayland/layer_work_area.h"

namespace gtk_backend {

class LayerPlatform final : public GtkPlatform {
 public:
  // Connects to the compositor; null when GTK cannot.
  static std::unique_ptr<LayerPlatform> Open(int* argc, char*** argv, UserLanguage language,
                                             std::unique_ptr<StartTheme> theme);

  bool ClaimDisplay() override;
  ~LayerPlatform() override;

 private:
  LayerPlatform(UserLanguage language, std::unique_ptr<StartTheme> theme);

  std::unique_ptr<GtkPlatformWindow> NewWindow(gdi::HWND handle,
                                               platform::WindowListener* listener) override;
  void Remeasured(MeasuredScreen& screen) override;

  GSource* writing_;
  std::unique_ptr<LayerWorkArea> workArea_;
  // Shared with the windows, which the base class destroys after this class's members.
  std::shared_ptr<ShownCount> shown_ = std::make_shared<ShownCount>();
};

}  // namespace gtk_backend
