// The started program with what a person at the screen would aim at: a point on the
// mound, the rows of the popup menu and the buttons of the version box, all worked out
// from the same geometry the headless desktop draws them with.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_dialog_window.h"
#include "platform/headless/headless_popup_menu_window.h"
#include "program/program_state.h"
#include "program_fixture.h"
#include "toolkit/modal_dialog.h"
#include "ui/menu_holder.h"
#include "ui/version_box.h"

namespace testing_support {

struct ScreenPoint {
  int x = 0, y = 0;
};

// What a person sees of the program's own windows: the shown ones, menus and dialogs
// left out.
struct SceneWindow {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  std::uint32_t background = 0;
  std::optional<std::vector<gdi::RECT>> region;

  bool operator==(const SceneWindow& other) const {
    return name == other.name && x == other.x && y == other.y &&
           width == other.width && height == other.height &&
           background == other.background && SameRects(region, other.region);
  }

 private:
  static bool SameRects(const std::optional<std::vector<gdi::RECT>>& a,
                        const std::optional<std::vector<gdi::RECT>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
      const gdi::RECT& p = (*a)[i];
      const gdi::RECT& q = (*b)[i];
      if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) {
        return false;
      }
    }
    return true;
  }
};
using Scene = std::vector<SceneWindow>;

inline void PrintTo(const SceneWindow& w, std::ostream* out) {
  *out << w.name << ' ' << w.x << ',' << w.y << ' '
       << w.width << 'x' << w.height << ' '
       << (w.region ? std::to_string(w.region->size()) + " rects" : std::string("no region"));
}

class UiTest : public ProgramTest {
 protected:
  static constexpr int kMenuVersion = 0;  // mver
  static constexpr int kMenuExit = 2;     // mend

  explicit UiTest(headless::DesktopSettings settings = {}) : ProgramTest(settings) {}
  void SetUp() override { program.Start(); }

  ui::MenuHolder& Menu() { return State().menuHolder; }
  ui::VersionBox& VersionBox() { return State().versionBox; }

  // A point inside the mound, `dx` pixels right of the middle of its widest row.
  ScreenPoint OnMound(int dx = 0) {
    const auto pad = WindowOf(Pad());
    gdi::RECT widest{};
    for (const gdi::RECT& r : pad.region.value_or(std::vector<gdi::RECT>{})) {
      if (r.right - r.left > widest.right - widest.left) widest = r;
    }
    return {pad.bounds.x + (widest.left + widest.right) / 2 + dx, pad.bounds.y + widest.top};
  }

  // Where to press to choose the menu item when the menu opens at `pointer`.
  ScreenPoint MenuItemAt(ScreenPoint pointer, int item) {
    std::vector<platform::MenuItem> items;
    for (const auto& entry : Menu().popupMenu.Items()) items.push_back({entry->Caption()});
    const auto metrics = desktop.Screen();
    const headless::PopupMenuWindow menu(items, pointer.x, pointer.y, metrics.width,
                                         metrics.height);
    const headless::PixelRect bounds = menu.Bounds();
    const int x = bounds.width / 2;
    for (int y = 0; y < bounds.height; ++y) {
      if (menu.ItemAt(x, y) == item) return {bounds.x + x, bounds.y + y};
    }
    ADD_FAILURE() << "no row for menu item " << item;
    return {};
  }

  headless::DialogWindow VersionBoxWindow() {
    const auto metrics = desktop.Screen();
    return headless::DialogWindow(
        toolkit::ToDialogLayout(VersionBox().Description(), State().app.Screen()), metrics.width,
        metrics.height);
  }

  // Where to press to hit what the dialog's HitAt reports as `target`.
  ScreenPoint VersionBoxHit(int target) {
    const headless::DialogWindow dialog = VersionBoxWindow();
    const headless::PixelRect bounds = dialog.Bounds();
    for (int y = 0; y < bounds.height; ++y) {
      for (int x = 0; x < bounds.width; ++x) {
        if (dialog.HitAt(x, y) == target) return {bounds.x + x, bounds.y + y};
      }
    }
    ADD_FAILURE() << "nothing in the version box hits " << target;
    return {};
  }

  void Press(std::int64_t timeMs, ScreenPoint at, int button) {
    desktop.SchedulePress(timeMs, at.x, at.y, button);
  }

  // A right press on the mound at `timeMs`, then the menu item pressed at `chooseMs`.
  void ChooseFromMenu(std::int64_t timeMs, std::int64_t chooseMs, int item) {
    const ScreenPoint pointer = OnMound();
    Press(timeMs, pointer, platform::kRightButton);
    Press(chooseMs, MenuItemAt(pointer, item), platform::kLeftButton);
  }

  // Runs the clock to `timeMs`; the exit status if the program ended on the way.
  std::optional<int> RunToEnd(std::int64_t timeMs) {
    try {
      desktop.RunUntil(timeMs);
    } catch (const headless::ProcessEnded& ended) {
      return ended.status;
    }
    return std::nullopt;
  }

  static Scene SceneOf(const headless::HeadlessDesktop& on) {
    Scene scene;
    for (const auto& w : on.Windows()) {
      if (w.kind != headless::WindowKind::kToolWindow || !w.visible) continue;
      scene.push_back({w.name, w.bounds.x, w.bounds.y, w.bounds.width,
                       w.bounds.height, w.background, w.region});
    }
    return scene;
  }

  bool IsLoaded(const std::string& name) {
    for (const toolkit::Form* form : State().app.LoadedForms()) {
      if (form->Name() == name) return true;
    }
    return false;
  }
};

}  // namespace testing_support
