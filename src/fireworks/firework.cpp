// The firework's launch, end and frame step.
#include "fireworks/firework.h"

#include <cmath>

#include "fireworks/burst_palette.h"
#include "fireworks/burst_rings.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"
#include "toolkit/random_source.h"

namespace fireworks {

Firework::Firework(FireworkContext context) : context_(context) {}

Firework::~Firework() { Close(); }

void Firework::Launch(float x, double y) {
  toolkit::App& app = context_.app;
  context_.random.Reseed(app.ClockSeconds());
  launchX = x;
  burstY = y;
  rocketY = app.Screen().WorkAreaBottom();
  burstWindow = std::make_unique<BurstWindow>(app);
  burstWindow->Load();
  sparkCount = kSparkCount;
  sparks.assign(kSparkCount, SparkRecord{});

  int slot = 0;
  for (int ring = 0; ring < static_cast<int>(kRingSizes.size()); ++ring) {
    const gdi::COLORREF ringColour = PickBurstColour(context_.random);
    const double speed = 15 + 5 * ring;
    // One more than 360 div n, so that each ring gets exactly n sparks and none at 360.
    const int step = 360 / kRingSizes[ring] + 1;
    for (int angle = 0; angle <= 360; angle += step)
      SetUpSpark(slot++, launchX, burstY, angle, speed, ringColour, 0);
  }

  ascentDone = false;
  rocketSpeed = (rocketY - burstY) / 40;
  burstLead = 4 * rocketSpeed;
  if (std::floor(context_.random.Next() * 10) < 6)
    gravity = 0;
  else
    gravity = -std::floor(context_.random.Next() * 3 + 2);
  burstWindow->Move(0, 0, app.Screen().Width(), static_cast<float>(app.Screen().WorkAreaBottom()));
  colourTick = 0;
}

// Once the window is gone Window() throws, and Guarded absorbs that, so the destructor can follow
// an earlier Close.
void Firework::Close() {
  toolkit::Guarded([&] { Window().Unload(); });
  burstWindow.reset();
}

// Passing the burst line does not set ascentDone, so AscentStep goes on running ahead of the burst
// until the rocket's speed turns negative.
bool Firework::Step() {
  if (!ascentDone && AscentStep() == Ascent::kCallEnds) return true;
  return BurstStep();
}

void Firework::SetUpSpark(int slot, double x, double y, double angle, double speed,
                          gdi::COLORREF colour, int size) {
  context_.random.Reseed(context_.app.ClockSeconds());
  SparkRecord& spark = sparks[slot];
  if (!spark.alive) {
    spark.alive = true;
    spark.originX = x;
    spark.originY = y;
    spark.speed = speed;
    spark.angle = toolkit::RoundToInt32(angle);
    spark.time = 0;
    spark.size = size;
    spark.red = static_cast<std::int32_t>(colour & 0xFF);
    spark.green = static_cast<std::int32_t>(colour >> 8 & 0xFF);
    spark.blue = static_cast<std::int32_t>(colour >> 16 & 0xFF);
    // Gives 2 to 5 per call; at 5, a channel of 255 reaches zero after 51 burst calls.
    spark.fadeStep = static_cast<std::int32_t>(std::floor(context_.random.Next() * 4)) + 2;
  }
  colourTick = 0;
  // Picked anew for each spark, so after Launch the last spark's pick is the colour of the whole
  // burst.
  burstColour = PickBurstColour(context_.random);
  Window().SetBackColor(burstColour);
}

BurstWindow& Firework::Window() {
  if (!burstWindow) throw toolkit::RuntimeError(toolkit::kObjectRequired, "Object required");
  return *burstWindow;
}

}  // namespace fireworks
