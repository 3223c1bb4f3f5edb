// Form1, the launch pad: the mound-shaped start-up window that holds the firework list
// and the frame timer.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include "app/launch_pad_context.h"
#include "fireworks/firework.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace app {

class LaunchPad : public toolkit::Form {
 public:
  static constexpr int kFrameIntervalMs = 40;

  explicit LaunchPad(LaunchPadContext context);
  ~LaunchPad() override;

  // Launch order, oldest first. A list, so that launches during a tick append behind
  // the firework being stepped without disturbing it.
  using FireworkList = std::list<std::unique_ptr<fireworks::Firework>>;
  FireworkList& Fireworks() { return fireworks_; }
  // What a firework made for this pad is given.
  fireworks::FireworkContext FireworkServices() const { return context_.Fireworks(); }

  toolkit::Timer& FrameTimer() { return *frameTimer_; }
  // One frame: the frame timer's Timer event.
  void Tick();
  bool TickInProgress() const { return ticking_; }
  // Starts the frame timer now, or when the tick in progress ends.
  void RequestTimerStart();
  // At the bottom centre of the screen's work area, as Load puts it.
  void PlaceAtTheBottomCentre();
  // Called at the end of every tick, for a recording of the show.
  void SetTickObserver(std::function<void()> observer) { tickObserver_ = std::move(observer); }

 protected:
  void OnLoad() override;
  void OnMouseDown(int button, int shift, float x, float y) override;
  void OnQueryUnload(bool& cancel, int unloadMode) override;

 private:
  void Launch(float x);
  void OpenMenu();
  void StepFireworks(bool& alive);
  void CommitRocketLayer();

  LaunchPadContext context_;
  FireworkList fireworks_;
  std::unique_ptr<toolkit::Timer> frameTimer_;
  bool ticking_ = false;
  bool startRequested_ = false;
  std::function<void()> tickObserver_;
};

}  // namespace app
