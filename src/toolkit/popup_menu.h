// A form's menu tree: named items with captions ("-" draws a separator) and a Click
// handler per command. Only the items of a top-level menu are ever shown, as a popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class Form;

inline constexpr const char* kMenuSeparator = "-";

class Menu {
 public:
  Menu(std::string name, std::string caption, std::function<void()> onClick = {});
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == kMenuSeparator; }

  // Appends an item; the reference stays valid as long as this menu lives.
  Menu& Add(std::string name, std::string caption, std::function<void()> onClick = {});
  const std::vector<std::unique_ptr<Menu>>& Items() const { return items_; }

  // Runs the Click handling, if the item has any.
  void Click();

 private:
  std::string name_;
  std::string caption_;
  std::function<void()> onClick_;
  std::vector<std::unique_ptr<Menu>> items_;
};

// Opens the menu's items as a popup at the mouse pointer, owned by the form, and waits
// until it closes. A chosen command's Click handling runs to completion before this
// returns the command; null when the menu closed without a choice.
Menu* PopupMenu(Form& owner, Menu& menu);

}  // namespace toolkit
