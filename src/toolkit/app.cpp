/*
 * Routes the platform's screen-change and stop notifications to the program's handlers through
 * RunEventHandler, so RunStopped passes through and any other exception is reported and ends the
 * process. The constructor registers the listeners; without a close handler, a stop request goes
 * to End.
 */
#include "toolkit/app.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/errors.h"

namespace toolkit {

App::App(platform::Platform& platform) : platform_(platform), screen_(platform) {
  platform_.SetScreenListener(this);
  platform_.SetStopListener(this);
}

App::~App() {
  // Detached before the members go, so no notification reaches a half-destroyed object.
  platform_.SetStopListener(nullptr);
  platform_.SetScreenListener(nullptr);
}

void App::OnScreenChanged() {
  if (onScreenChange_) RunEventHandler(*this, onScreenChange_);
}

void App::OnStopRequest() {
  RunEventHandler(*this, [this] {
    if (onCloseRequest_) {
      onCloseRequest_();
    } else {
      End();
    }
  });
}

void App::ProcessPendingEvents() { platform_.ProcessPendingEvents(); }

void App::End() {
  platform_.EndProcess(0);
  std::abort();  // a platform whose end returned: never go on running
}

void App::ShowMessage(const std::string& text) { platform_.MessageBox(kApplicationTitle, text); }

double App::ClockSeconds() { return platform_.ClockSeconds(); }

void App::Loaded(Form* form) { loaded_.push_back(form); }

void App::Unloaded(Form* form) { std::erase(loaded_, form); }

}  // namespace toolkit
