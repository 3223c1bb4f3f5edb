/*
 * Shows one level of a menu as a popup and runs the chosen command. The platform answers with an
 * index, so the shown list keeps one entry per item, separators included: with Open, "-" and Quit,
 * index 2 is Quit.
 */
#include "toolkit/popup_menu.h"

#include "toolkit/app.h"
#include "toolkit/form.h"

namespace toolkit {

Menu::Menu(std::string name, std::string caption, std::function<void()> onClick)
    : name_(std::move(name)), caption_(std::move(caption)), onClick_(std::move(onClick)) {}

Menu& Menu::Add(std::string name, std::string caption, std::function<void()> onClick) {
  items_.push_back(
      std::make_unique<Menu>(std::move(name), std::move(caption), std::move(onClick)));
  return *items_.back();
}

void Menu::Click() {
  if (onClick_) onClick_();
}

Menu* PopupMenu(Form& owner, Menu& menu) {
  platform::Platform& platform = owner.Application().Platform();
  std::vector<platform::MenuItem> shown;
  shown.reserve(menu.Items().size());
  for (const auto& item : menu.Items()) {
    // A separator's caption skips translation, so it stays the exact marker.
    shown.push_back({item->IsSeparator() ? item->Caption() : platform.InUserLanguage(item->Caption())});
  }

  // Calling hwnd loads the owner if needed.
  const int chosen = platform.PopupMenu(owner.hwnd(), shown);
  if (chosen < 0 || chosen >= static_cast<int>(menu.Items().size())) return nullptr;
  Menu& command = *menu.Items()[chosen];
  if (command.IsSeparator()) return nullptr;
  command.Click();
  return &command;
}

}  // namespace toolkit
