/*
 * Wraps one platform timer, whose id doubles as the enabled flag: 0 means stopped. The callback
 * captures this, so destruction has to stop the timer.
 */
#include "toolkit/timer.h"

#include "toolkit/app.h"
#include "toolkit/errors.h"

namespace toolkit {

Timer::Timer(App& app, int intervalMs, std::function<void()> onTimer, bool enabled)
    : app_(app), intervalMs_(intervalMs), onTimer_(std::move(onTimer)) {
  SetEnabled(enabled);
}

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
  // Enabling a running timer changes nothing, so its countdown continues.
  if (enabled && timerId_ == 0) {
    timerId_ = app_.Platform().StartTimer(intervalMs_, [this] { RunEventHandler(app_, onTimer_); });
  } else if (!enabled && timerId_ != 0) {
    app_.Platform().StopTimer(timerId_);
    timerId_ = 0;
  }
}

}  // namespace toolkit
