/*
 * Puts up one parentless dialog, waits for its answer in gtk_dialog_run's nested main loop, then
 * destroys it.
 */
#include "platform/gtk/common/message_box.h"

#include <gtk/gtk.h>

namespace gtk_backend {

void RunMessageBox(const std::string& caption, const std::string& text) {
  // The text is passed through "%s" because GTK reads this argument as a printf format, where a
  // percent sign would start a directive.
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(box), TRUE);
  gtk_widget_show(box);
  gtk_window_present(GTK_WINDOW(box));
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

}  // namespace gtk_backend
