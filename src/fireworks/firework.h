// One firework: a rocket rising on the shared rocket layer, then a burst of 30
// sparks in four rings shown as the shape of its own burst window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fireworks/burst_window.h"
#include "fireworks/firework_context.h"
#include "fireworks/spark_record.h"
#include "platform/gdi.h"

namespace fireworks {

class Firework {
 public:
  explicit Firework(FireworkContext context);
  ~Firework();
  Firework(const Firework&) = delete;
  Firework& operator=(const Firework&) = delete;

  // x and y in screen twips: the launch abscissa and the burst ordinate.
  void Launch(float x, double y);
  // Closes the burst window; safe to call any number of times.
  void Close();
  // One frame step: True while the firework is alive.
  bool Step();

  // Public so that tests and the trace can read and stage every field.
  std::int32_t sparkCount = 0;
  std::vector<SparkRecord> sparks;
  std::unique_ptr<BurstWindow> burstWindow;
  bool ascentDone = false;
  double launchX = 0;
  double burstY = 0;
  double rocketY = 0;
  double rocketSpeed = 0;
  double gravity = 0;
  std::int32_t moveTick = 0;
  double burstLead = 0;
  std::int32_t colourTick = 0;
  gdi::COLORREF burstColour = 0;

 private:
  void SetUpSpark(int slot, double x, double y, double angle, double speed,
                  gdi::COLORREF colour, int size);

  enum class Ascent { kCallEnds, kBurstFollows };
  Ascent AscentStep();
  bool BurstStep();
  // The burst window, or an object-required error once it is gone.
  BurstWindow& Window();

  FireworkContext context_;
};

}  // namespace fireworks
