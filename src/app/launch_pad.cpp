#include "app/launch_pad.h"

#include <cmath>

#include "app/program_state.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"
#include "ui/menu_holder.h"

namespace app {

LaunchPad::LaunchPad(ProgramState& program) : toolkit::Form(program.app, "Form1"), program_(program) {
  SetCaption("Form1");
  // Load replaces this before the window is first shown.
  SetDesignRectangle(15765, 13470, 3000, 1035);
}

LaunchPad::~LaunchPad() = default;

void LaunchPad::OnLoad() {
  auto& app = Application();
  auto& screen = app.Screen();
  timer1_ = std::make_unique<toolkit::Timer>(app, kFrameIntervalMs, [this] { Tick(); });

  program_.random->Reseed(app.Timer());
  program_.kit.RGNPictureWindow(rgn::kMoundShape, *this, true);

  const std::int32_t widthDifference =
      toolkit::CLng(static_cast<double>(screen.Width()) - static_cast<double>(Width()));
  const std::int32_t left = widthDifference / 2;
  const double top = static_cast<double>(screen.WorkAreaHeight()) - static_cast<double>(Height());
  Move(static_cast<float>(left), static_cast<float>(top));

  timer1_->SetEnabled(false);
  program_.kit.RGNLayerInit(program_.frmHYU, 1);
}

void LaunchPad::OnMouseDown(int button, int /*shift*/, float x, float /*y*/) {
  if (button == platform::kRightButton) {
    OpenMenu();
  } else {
    Launch(x);
  }
}

void LaunchPad::Launch(float x) {
  auto& app = Application();
  auto& screen = app.Screen();
  program_.random->Reseed(app.Timer());
  Barn.push_back(std::make_unique<fireworks::cRGNBarn>(program_.FireworkServices()));
  fireworks::cRGNBarn& firework = *Barn.back();

  const float launchX = Left() + x;
  const auto k = static_cast<int>(std::floor(program_.random->Next() * 128));
  const double burstY = static_cast<double>(screen.Height()) - screen.PixelsToTwipsY(100) -
                        static_cast<double>(k) * static_cast<double>(screen.TwipsPerPixelY());
  firework.RGNBarnInit(launchX, burstY);
  RequestTimerStart();
}

void LaunchPad::OpenMenu() {
  timer1_->SetEnabled(false);
  program_.frmMenu->PopupMenuAtPointer(*this);
  // Even with nothing in flight: the one idle tick that follows stops the timer again.
  RequestTimerStart();
}

void LaunchPad::RequestTimerStart() {
  if (ticking_) {
    startRequested_ = true;
  } else {
    timer1_->SetEnabled(true);
  }
}

void LaunchPad::Tick() {
  if (ticking_) return;
  ticking_ = true;
  startRequested_ = false;
  toolkit::Guarded([&] { timer1_->SetEnabled(false); });

  bool alive = false;
  program_.rocketShown = false;
  StepFireworks(alive);
  CommitRocketLayer();

  ticking_ = false;
  if (alive || startRequested_) toolkit::Guarded([&] { timer1_->SetEnabled(true); });
  if (tickObserver_) tickObserver_();
}

void LaunchPad::StepFireworks(bool& alive) {
  // Exactly the fireworks present when the tick began; those launched meanwhile wait.
  std::size_t remaining = Barn.size();
  for (auto firework = Barn.begin(); remaining > 0 && firework != Barn.end(); --remaining) {
    bool stillAlive = true;
    toolkit::Guarded([&] { stillAlive = (*firework)->RGNBarnMove(); });
    if (stillAlive) {
      alive = true;
      ++firework;
    } else {
      firework = Barn.erase(firework);
    }
  }
}

void LaunchPad::CommitRocketLayer() {
  auto& layer = program_.frmHYU;
  if (program_.rocketShown) {
    toolkit::Guarded([&] { program_.kit.RGNLayerShow(layer); });
    if (toolkit::GuardedCondition([&] { return !layer.Visible(); })) {
      toolkit::Guarded([&] { layer.Show(); });
    }
  } else {
    toolkit::Guarded([&] { layer.Hide(); });
  }
}

void LaunchPad::OnQueryUnload(bool& /*cancel*/, int /*unloadMode*/) {
  for (auto& firework : Barn) firework->RGNBarnEnd();
  Barn.clear();
}

}  // namespace app
