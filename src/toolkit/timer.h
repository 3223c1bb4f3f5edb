// A repeating timer. Enabling a stopped timer starts a fresh countdown; a stopped timer
// never fires.
#pragma once

#include <functional>

namespace toolkit {

class App;

class Timer {
 public:
  Timer(App& app, int intervalMs, std::function<void()> onTimer, bool enabled = true);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return timerId_ != 0; }
  void SetEnabled(bool enabled);

 private:
  App& app_;
  int intervalMs_;
  std::function<void()> onTimer_;
  int timerId_ = 0;
};

}  // namespace toolkit
