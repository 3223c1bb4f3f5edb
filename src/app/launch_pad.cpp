/*
 * Places the pad window at the bottom centre of the screen, launches a firework for each press
 * that is not a right click, and steps them all from one frame timer. The timer runs only on
 * demand: a launch or a closed menu requests it, and each tick switches it off and back on only if
 * a firework lives or a start was requested meanwhile. The ticking_ flag ties this together, as
 * calls arriving in mid-tick leave a note in startRequested_ or layerStale_ that Tick acts on at
 * its end.
 */
#include "app/launch_pad.h"

#include <algorithm>
#include <cmath>

#include "fireworks/rocket_layer.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/mouse_button.h"
#include "toolkit/numeric.h"
#include "toolkit/random_source.h"
#include "toolkit/user_text.h"

namespace app {

LaunchPad::LaunchPad(LaunchPadContext context)
    : toolkit::Form(context.app, "Form1"), context_(std::move(context)) {
  SetCaption("Form1");
  // Load replaces this before the window is first shown.
  SetDesignRectangle(15765, 13470, 3000, 1035);
}

LaunchPad::~LaunchPad() = default;

void LaunchPad::OnLoad() {
  auto& app = Application();
  frameTimer_ = std::make_unique<toolkit::Timer>(app, kFrameIntervalMs, [this] { Tick(); });

  context_.random->Reseed(app.ClockSeconds());
  context_.regionKit.MakePictureWindow(rgn::kMoundShape, *this, true);
  PlaceAtTheBottomCentre();

  frameTimer_->SetEnabled(false);
  // What a first start would otherwise leave a new user to guess.
  SetToolTipText(toolkit::UserText(
      "クリックで花火を打ち上げます。右クリックでメニューを開きます（終了もここから）。"));
  context_.regionKit.MakeLayer(context_.rocketLayer, rgn::LayerMode::kPictureSprites);
}

void LaunchPad::FollowScreen() {
  PlaceAtTheBottomCentre();
  // A tick may be drawing on the layer, so its replacement waits until Tick has committed the
  // frame.
  if (ticking_) {
    layerStale_ = true;
  } else {
    context_.regionKit.MakeLayer(context_.rocketLayer, rgn::LayerMode::kPictureSprites);
  }
}

void LaunchPad::PlaceAtTheBottomCentre() {
  auto& screen = Application().Screen();
  const std::int32_t widthDifference =
      toolkit::RoundToInt32(static_cast<double>(screen.Width()) - static_cast<double>(Width()));
  const std::int32_t left = widthDifference / 2;
  // The work area's bottom edge, below any top panel; kept on the screen, whatever the work
  // area a window manager reports.
  const double bottom = static_cast<double>(screen.WorkAreaBottom());
  const double lowest = static_cast<double>(screen.Height()) - static_cast<double>(Height());
  // The outer max wins, so a window taller than the screen sits at 0. With a screen height of
  // 16200 and a window height of 1035, a reported bottom of 20000 gives min(18965, 15165) = 15165.
  const double top = std::max(0.0, std::min(bottom - static_cast<double>(Height()), lowest));
  Move(static_cast<float>(left), static_cast<float>(top));
}

void LaunchPad::OnMouseDown(int button, int /*shift*/, float x, float /*y*/) {
  if (button == toolkit::kRightButton) {
    OpenMenu();
  } else {
    Launch(x);
  }
}

void LaunchPad::Launch(float x) {
  auto& app = Application();
  auto& screen = app.Screen();
  context_.random->Reseed(app.ClockSeconds());
  fireworks_.push_back(std::make_unique<fireworks::Firework>(context_.Fireworks()));
  fireworks::Firework& firework = *fireworks_.back();

  const float launchX = Left() + x;
  // A draw in [0, 1) gives k from 0 to 127, so the burst lies 100 to 227 pixels above the screen's
  // bottom edge.
  const auto k = static_cast<int>(std::floor(context_.random->Next() * 128));
  const double burstY = static_cast<double>(screen.Height()) - screen.PixelsToTwipsY(100) -
                        static_cast<double>(k) * static_cast<double>(screen.TwipsPerPixelY());
  firework.Launch(launchX, burstY);
  RequestTimerStart();
}

void LaunchPad::OpenMenu() {
  // Keeps frames from ticking while the menu call runs.
  frameTimer_->SetEnabled(false);
  context_.openMenu(*this);
  // Even with nothing in flight: the one idle tick that follows stops the timer again.
  RequestTimerStart();
}

void LaunchPad::RequestTimerStart() {
  if (ticking_) {
    startRequested_ = true;
  } else {
    frameTimer_->SetEnabled(true);
  }
}

void LaunchPad::Tick() {
  // A nested call must not step the fireworks again while the outer tick is iterating over them.
  if (ticking_) return;
  ticking_ = true;
  startRequested_ = false;
  toolkit::Guarded([&] { frameTimer_->SetEnabled(false); });

  bool alive = false;
  context_.rocketShown = false;
  StepFireworks(alive);
  CommitRocketLayer();
  if (layerStale_) {
    layerStale_ = false;
    toolkit::Guarded(
        [&] { context_.regionKit.MakeLayer(context_.rocketLayer, rgn::LayerMode::kPictureSprites); });
  }

  ticking_ = false;
  // startRequested_ matters when the last firework dies in the same tick in which another is
  // launched: alive is false, yet the new one needs the timer.
  if (alive || startRequested_) toolkit::Guarded([&] { frameTimer_->SetEnabled(true); });
  if (tickObserver_) tickObserver_();
}

void LaunchPad::StepFireworks(bool& alive) {
  // Exactly the fireworks present when the tick began; those launched meanwhile wait.
  std::size_t remaining = fireworks_.size();
  // The count is fixed, not the end: with three present and one launched during a Step, the loop
  // stops after three. The iterator has to stay valid when Launch appends to fireworks_.
  for (auto firework = fireworks_.begin(); remaining > 0 && firework != fireworks_.end();
       --remaining) {
    // Starts as true so that a Step that fails without giving a result does not get its firework
    // erased.
    bool stillAlive = true;
    toolkit::Guarded([&] { stillAlive = (*firework)->Step(); });
    if (stillAlive) {
      alive = true;
      ++firework;
    } else {
      firework = fireworks_.erase(firework);
    }
  }
}

void LaunchPad::CommitRocketLayer() {
  auto& layer = context_.rocketLayer;
  if (context_.rocketShown) {
    toolkit::Guarded([&] { context_.regionKit.CommitLayer(layer); });
    // Shown only after the commit, so the layer does not appear with an older frame.
    if (toolkit::GuardedCondition([&] { return !layer.Visible(); })) {
      toolkit::Guarded([&] { layer.Show(); });
    }
  } else {
    toolkit::Guarded([&] { layer.Hide(); });
  }
}

void LaunchPad::OnQueryUnload(bool& /*cancel*/, int /*unloadMode*/) {
  // Each firework is closed while the whole list still exists; only then are they destroyed.
  for (auto& firework : fireworks_) firework->Close();
  fireworks_.clear();
}

}  // namespace app
