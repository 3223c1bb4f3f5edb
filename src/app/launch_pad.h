// Form1, the launch pad: the mound-shaped start-up window that holds the firework list
// Barn and the frame timer Timer1.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include "fireworks/firework.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace app {

class ProgramState;

class LaunchPad : public toolkit::Form {
 public:
  static constexpr int kFrameIntervalMs = 40;

  explicit LaunchPad(ProgramState& program);
  ~LaunchPad() override;

  // Launch order, oldest first. A list, so that launches during a tick append behind
  // the firework being stepped without disturbing it.
  std::list<std::unique_ptr<fireworks::cRGNBarn>> Barn;

  toolkit::Timer& Timer1() { return *timer1_; }
  // One frame: the Timer event of Timer1.
  void Tick();
  bool TickInProgress() const { return ticking_; }
  // Starts Timer1 now, or when the tick in progress ends.
  void RequestTimerStart();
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

  ProgramState& program_;
  std::unique_ptr<toolkit::Timer> timer1_;
  bool ticking_ = false;
  bool startRequested_ = false;
  std::function<void()> tickObserver_;
};

}  // namespace app
