// cRGNBarn, one firework: a rocket rising on the shared rocket layer, then a burst of 30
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

class cRGNBarn {
 public:
  explicit cRGNBarn(FireworkContext context);
  ~cRGNBarn();
  cRGNBarn(const cRGNBarn&) = delete;
  cRGNBarn& operator=(const cRGNBarn&) = delete;

  // x and y in screen twips: the launch abscissa and the burst ordinate.
  void RGNBarnInit(float x, double y);
  // Closes the burst window; safe to call any number of times.
  void RGNBarnEnd();
  // One frame step: True while the firework is alive.
  bool RGNBarnMove();

  // Public so that tests and the trace can read and stage every field.
  std::int32_t SparkCount = 0;
  std::vector<SparkRecord> Sparks;
  std::unique_ptr<frmRGNCommon> BarnWindow;
  bool AscentDone = false;
  double LaunchX = 0;
  double BurstY = 0;
  double RocketY = 0;
  double RocketSpeed = 0;
  double Gravity = 0;
  std::int32_t MoveTick = 0;
  double BurstLead = 0;
  std::int32_t ColorTick = 0;
  gdi::COLORREF BarnColor = 0;

 private:
  void RGNBarnSetSpark(int slot, double x, double y, double angle, double speed,
                       gdi::COLORREF colour, int size);

  enum class Ascent { kCallEnds, kBurstFollows };
  Ascent AscentStep();
  bool BurstStep();
  // The burst window, or an object-required error once it is gone.
  frmRGNCommon& Window();

  FireworkContext context_;
};

}  // namespace fireworks
