/*
 * Ties two screen signals to an object's lifetime: the constructor connects one callback to both
 * and keeps the handler ids, by which the destructor disconnects just those two.
 */
#include "platform/gtk/screen_change_watch.h"

namespace gtk_backend {

ScreenChangeWatch::ScreenChangeWatch(GdkScreen* screen, void (*changed)(GdkScreen*, gpointer),
                                     gpointer data)
    : screen_(screen),
      resized_(g_signal_connect(screen, "size-changed", G_CALLBACK(changed), data)),
      monitors_(g_signal_connect(screen, "monitors-changed", G_CALLBACK(changed), data)) {}

ScreenChangeWatch::~ScreenChangeWatch() {
  g_signal_handler_disconnect(screen_, resized_);
  g_signal_handler_disconnect(screen_, monitors_);
}

}  // namespace gtk_backend
