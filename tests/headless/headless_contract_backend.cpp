// The platform contract's backend on the headless desktop: the composited screen, presses
// and keys posted as the script's, and the virtual clock, which runs only when told.
#include <algorithm>

#include "platform/headless/headless_desktop.h"
#include "platform_contract/platform_contract.h"

namespace platform_contract {
namespace {

constexpr std::int64_t kGiveUpMs = 10000;

class HeadlessBackend : public Backend {
 public:
  platform::Platform& Platform() override { return desktop_; }
  std::uint32_t SeenAt(int x, int y) override {
    desktop_.ProcessPendingEvents();
    return desktop_.Composite(kDesktopRgb).At(x, y);
  }
  void Press(int x, int y) override { desktop_.PostPress(x, y, platform::kLeftButton); }
  void PressKey(const std::string& key) override { desktop_.PostKey(key); }
  int DesktopPresses() override { return desktop_.DesktopPresses(); }
  // Looked at after every millisecond of the clock while no menu or dialog is open, as on
  // a real desktop, where the loop that looks is the program's own; then the run stops
  // where it stands. Posted input is handled in the run, so a menu it opens has the clock
  // to run on.
  bool RunUntil(const std::function<bool()>& condition) override {
    struct Held {};
    if (condition()) return true;
    desktop_.SetFrameObserver(1, [&](std::int64_t) {
      if (!LoopOpen() && condition()) throw Held{};
    });
    bool held = false;
    try {
      desktop_.RunUntil(desktop_.NowMs() + kGiveUpMs);
    } catch (const Held&) {
      held = true;
    }
    desktop_.SetFrameObserver(0, {});
    return held;
  }
  std::shared_ptr<void> OtherObjectsMadeCurrent() override {
    return std::make_shared<headless::HeadlessDesktop>();
  }
  int RunCountingWakes(std::chrono::milliseconds time) override {
    const std::int64_t before = desktop_.Wakes();
    desktop_.RunUntil(desktop_.NowMs() + time.count());
    return static_cast<int>(desktop_.Wakes() - before);
  }

 private:
  bool LoopOpen() const {
    const auto open = [](const auto& record) { return !record.result; };
    return std::any_of(desktop_.Menus().begin(), desktop_.Menus().end(), open) ||
           std::any_of(desktop_.Dialogs().begin(), desktop_.Dialogs().end(), open);
  }

  headless::HeadlessDesktop desktop_{{.screenWidth = 640, .screenHeight = 480,
                                      .workAreaHeight = 440}};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform_contract
