// What an open menu or dialog does when the screen changes. The platform runs it from the one
// place that learns of every change (size, monitors, work area, scale), so none is missed.
#pragma once

#include <functional>
#include <utility>

namespace gtk_backend {

using ScreenChangeHandler = std::function<void()>;

// Puts a handler in the platform's slot while it lives.
class ScreenChangeWatch {
 public:
  ScreenChangeWatch(ScreenChangeHandler& slot, ScreenChangeHandler changed)
      : slot_(slot), previous_(std::exchange(slot, std::move(changed))) {}
  ~ScreenChangeWatch() { slot_ = std::move(previous_); }
  ScreenChangeWatch(const ScreenChangeWatch&) = delete;
  ScreenChangeWatch& operator=(const ScreenChangeWatch&) = delete;

 private:
  ScreenChangeHandler& slot_;
  ScreenChangeHandler previous_;
};

}  // namespace gtk_backend
