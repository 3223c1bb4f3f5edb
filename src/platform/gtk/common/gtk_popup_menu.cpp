#include "platform/gtk/common/gtk_popup_menu.h"

namespace gtk_backend {

namespace {

struct MenuRun {
  GMainLoop* loop;
  int chosen = -1;
};

struct ItemChoice {
  MenuRun* run;
  int index;
};

void OnActivate(GtkMenuItem*, gpointer data) {
  const auto* choice = static_cast<ItemChoice*>(data);
  choice->run->chosen = choice->index;
}

void OnDeactivate(GtkMenuShell*, gpointer data) {
  // An item's activate signal follows the deactivation within the same dispatch, so it
  // is recorded before the loop sees the quit.
  g_main_loop_quit(static_cast<MenuRun*>(data)->loop);
}

}  // namespace

int RunPopupMenu(GtkWindow* owner, const std::vector<platform::MenuItem>& items,
                 ScreenChangeHandler& onScreenChange) {
  MenuRun run{g_main_loop_new(nullptr, FALSE)};
  std::vector<ItemChoice> choices;
  choices.reserve(items.size());

  GtkWidget* menu = gtk_menu_new();
  if (owner) gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(owner), nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    GtkWidget* item;
    if (items[i].caption == "-") {
      item = gtk_separator_menu_item_new();
    } else {
      item = gtk_menu_item_new_with_label(items[i].caption.c_str());
      choices.push_back({&run, static_cast<int>(i)});
      g_signal_connect(item, "activate", G_CALLBACK(OnActivate), &choices.back());
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  g_signal_connect(menu, "deactivate", G_CALLBACK(OnDeactivate), &run);

  // Null: GTK takes the event being handled (the press that asked for the menu).
  gtk_menu_popup_at_pointer(GTK_MENU(menu), nullptr);
  if (gtk_widget_get_visible(menu)) {
    // On a changed screen the menu could lie off it: it closes with no choice, as on Windows.
    const ScreenChangeWatch closing(onScreenChange,
                                    [menu] { gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu)); });
    g_main_loop_run(run.loop);
  }

  gtk_widget_destroy(menu);
  g_main_loop_unref(run.loop);
  return run.chosen;
}

}  // namespace gtk_backend
