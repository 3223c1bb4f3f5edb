// The application object: the platform it runs on, the screen, the loaded forms in load
// order, pending-event processing, message boxes and the end of the process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/screen.h"

namespace toolkit {

class Form;

// What the application runs on; main hands it to the program.
using Platform = platform::Platform;

inline constexpr const char* kApplicationTitle = "Glimmerfall";

class App : private platform::ScreenListener, private platform::StopListener {
 public:
  explicit App(platform::Platform& platform);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Platform& Platform() { return platform_; }
  toolkit::Screen& Screen() { return screen_; }

  // Processes the pending window events (paints, input, timers).
  void ProcessPendingEvents();
  // Ends the process at once. Never returns.
  [[noreturn]] void End();
  // A message box with OK alone and the application title as caption.
  void ShowMessage(const std::string& text);
  // Seconds since midnight on the platform's clock.
  double ClockSeconds();

  // What a close request from the system to any form, or its request that the program
  // end, does; without a handler the form unloads, asking its QueryUnload first, and a
  // request to end ends the process.
  void SetCloseRequestHandler(std::function<void()> handler) { onCloseRequest_ = std::move(handler); }
  const std::function<void()>& CloseRequestHandler() const { return onCloseRequest_; }
  // What a change of the screen (its size, the primary monitor, the work area, the scale)
  // does; an error in it is reported and ends the program, as in any event handler.
  void SetScreenChangeHandler(std::function<void()> handler) {
    onScreenChange_ = std::move(handler);
  }

  // The loaded forms, oldest first.
  const std::vector<Form*>& LoadedForms() const { return loaded_; }

 private:
  friend class Form;
  void Loaded(Form* form);
  void Unloaded(Form* form);
  void OnScreenChanged() override;
  void OnStopRequest() override;

  platform::Platform& platform_;
  toolkit::Screen screen_;
  std::vector<Form*> loaded_;
  std::function<void()> onCloseRequest_;
  std::function<void()> onScreenChange_;
};

}  // namespace toolkit
