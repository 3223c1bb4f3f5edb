// Calls back, while it lives, whenever the screen's size or its monitors change.
#pragma once

#include <gtk/gtk.h>

namespace gtk_backend {

class ScreenChangeWatch {
 public:
  ScreenChangeWatch(GdkScreen* screen, void (*changed)(GdkScreen*, gpointer), gpointer data);
  ~ScreenChangeWatch();
  ScreenChangeWatch(const ScreenChangeWatch&) = delete;
  ScreenChangeWatch& operator=(const ScreenChangeWatch&) = delete;

 private:
  GdkScreen* screen_;
  gulong resized_;
  gulong monitors_;
};

}  // namespace gtk_backend
