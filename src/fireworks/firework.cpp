// The firework's launch, end and frame step.
#include "fireworks/firework.h"

#include <array>
#include <cmath>

#include "fireworks/barn_palette.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"
#include "toolkit/random_source.h"

namespace fireworks {
namespace {

constexpr int kSparkCount = 30;
constexpr std::array<int, 4> kRingSizes = {4, 6, 8, 12};

}  // namespace

cRGNBarn::cRGNBarn(FireworkContext context) : context_(context) {}

cRGNBarn::~cRGNBarn() { RGNBarnEnd(); }

void cRGNBarn::RGNBarnInit(float x, double y) {
  toolkit::App& app = context_.app;
  context_.random.Reseed(app.Timer());
  LaunchX = x;
  BurstY = y;
  RocketY = app.Screen().WorkAreaHeight();
  BarnWindow = std::make_unique<frmRGNCommon>(app);
  BarnWindow->Load();
  SparkCount = kSparkCount;
  Sparks.assign(kSparkCount, SparkRecord{});

  int slot = 0;
  for (int ring = 0; ring < static_cast<int>(kRingSizes.size()); ++ring) {
    const gdi::COLORREF ringColour = PickBarnColour(context_.random);
    const double speed = 15 + 5 * ring;
    // One more than 360 div n, so that each ring gets exactly n sparks and none at 360.
    const int step = 360 / kRingSizes[ring] + 1;
    for (int angle = 0; angle <= 360; angle += step)
      RGNBarnSetSpark(slot++, LaunchX, BurstY, angle, speed, ringColour, 0);
  }

  AscentDone = false;
  RocketSpeed = (RocketY - BurstY) / 40;
  BurstLead = 4 * RocketSpeed;
  if (std::floor(context_.random.Next() * 10) < 6)
    Gravity = 0;
  else
    Gravity = -std::floor(context_.random.Next() * 3 + 2);
  BarnWindow->Move(0, 0, app.Screen().Width(), static_cast<float>(app.Screen().WorkAreaHeight()));
  ColorTick = 0;
}

void cRGNBarn::RGNBarnEnd() {
  toolkit::Guarded([&] { Window().Unload(); });
  BarnWindow.reset();
}

bool cRGNBarn::RGNBarnMove() {
  if (!AscentDone && AscentStep() == Ascent::kCallEnds) return true;
  return BurstStep();
}

void cRGNBarn::RGNBarnSetSpark(int slot, double x, double y, double angle, double speed,
                               gdi::COLORREF colour, int size) {
  context_.random.Reseed(context_.app.Timer());
  SparkRecord& spark = Sparks[slot];
  if (!spark.Alive) {
    spark.Alive = true;
    spark.OriginX = x;
    spark.OriginY = y;
    spark.Speed = speed;
    spark.Angle = toolkit::CLng(angle);
    spark.Time = 0;
    spark.Size = size;
    spark.Red = static_cast<std::int32_t>(colour & 0xFF);
    spark.Green = static_cast<std::int32_t>(colour >> 8 & 0xFF);
    spark.Blue = static_cast<std::int32_t>(colour >> 16 & 0xFF);
    spark.FadeStep = static_cast<std::int32_t>(std::floor(context_.random.Next() * 4)) + 2;
  }
  ColorTick = 0;
  BarnColor = PickBarnColour(context_.random);
  Window().SetBackColor(BarnColor);
}

frmRGNCommon& cRGNBarn::Window() {
  if (!BarnWindow) throw toolkit::RuntimeError(toolkit::kObjectRequired, "Object required");
  return *BarnWindow;
}

}  // namespace fireworks
