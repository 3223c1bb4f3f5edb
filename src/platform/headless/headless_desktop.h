// A real desktop in memory: windows with bounds, z-order, regions and back buffers, a
// virtual clock that advances only when told, scripted input routed through window
// regions as a real desktop routes it, nested loops for menus and dialogs, and a
// compositor that renders the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_scale.h"
#include "platform/gdi_pixman/gdi_pixman.h"
#include "platform/headless/desktop_exceptions.h"
#include "platform/headless/image.h"
#include "platform/headless/pixel_canvas.h"
#include "platform/platform.h"
#include "platform/surfaces/surface_model.h"

namespace headless {

struct DesktopSettings {
  int screenWidth = 1920;
  int screenHeight = 1080;
  int workAreaHeight = 1040;  // the screen above a bottom taskbar
  int workAreaTop = 0;        // the height of a top panel
  float twipsPerPixel = 15;
  // The monitor's: the program works in the logical pixels above, Composite shows device
  // pixels.
  platform::DeviceScale scale{};
  double clockStartSeconds = 43200;  // since midnight, when the virtual clock reads 0 ms
  // A press activates the window it lands on, which raises it, as Windows does.
  bool pressRaises = false;
};

enum class WindowKind { kToolWindow, kMenu, kDialog };

struct WindowInfo {
  gdi::HWND hwnd{};
  std::string name;
  WindowKind kind = WindowKind::kToolWindow;
  PixelRect bounds;  // screen pixels
  bool visible = false;
  std::uint32_t background = 0;  // as set: a COLORREF
  bool hasBackBuffer = false;
  bool hasIcon = false;
  std::string toolTip;  // shown only on hover, which the script has none of
  // Client pixels; none when the window has no region (its whole rectangle).
  std::optional<std::vector<gdi::RECT>> region;
};

struct MenuRecord {
  std::int64_t openedMs = 0;
  PixelRect bounds;
  std::vector<std::string> captions;
  std::optional<int> result;  // none while open or when the run ended inside it
};

struct DialogRecord {
  std::int64_t openedMs = 0;
  std::string caption;
  PixelRect bounds;
  std::optional<int> result;
};

struct MessageBoxRecord {
  std::string caption;
  std::string text;
  bool operator==(const MessageBoxRecord&) const = default;
};

// Each desktop has its own GDI objects, made current with it; see Gdi(). The platform
// windows are shown by native surfaces of the desktop as the surface model decides, the
// menus and dialogs by surfaces of their own.
class HeadlessDesktop final : public platform::Platform,
                              private gdi_pixman::WindowHost,
                              private surfaces::NativeSurfaces {
 public:
  explicit HeadlessDesktop(DesktopSettings settings = {});
  ~HeadlessDesktop() override;
  HeadlessDesktop(const HeadlessDesktop&) = delete;
  HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

  // platform::Platform
  platform::ScreenMetrics Screen() override;
  void SetScreenListener(platform::ScreenListener* listener) override { screenListener_ = listener; }
  void SetStopListener(platform::StopListener* listener) override { stopListener_ = listener; }
  double ClockSeconds() override;
  gdi::HWND CreateWindow(platform::WindowListener* listener) override;
  void DestroyWindow(gdi::HWND window) override;
  void SetWindowName(gdi::HWND window, const std::string& name) override;
  void SetBounds(gdi::HWND window, int x, int y, int width, int height) override;
  void SetVisible(gdi::HWND window, bool visible) override;
  void SetBackground(gdi::HWND window, std::uint32_t colour) override;
  void SetBackBuffer(gdi::HWND window, gdi::HDC surface) override;
  void Invalidate(gdi::HWND window) override;
  void SetIcon(gdi::HWND window, const platform::Icon& icon) override;
  void SetToolTip(gdi::HWND window, const std::string& text) override;
  // Returns once the script is used up and no timer runs: there is no user to wait for.
  void Run() override;
  // Handles the posted input and the scheduled input already due; the clock stands still.
  void ProcessPendingEvents() override;
  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  void StopTimer(int timerId) override;
  int PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) override;
  int RunModalDialog(const platform::DialogLayout& dialog) override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  // The program's own texts: the recorder and the tests run in no language of their own.
  std::string InUserLanguage(const std::string& text) override { return text; }
  [[noreturn]] void EndProcess(int status) override;

  // This desktop's GDI objects: live counts, injected failures, and MakeCurrent for a test
  // that drives two desktops.
  gdi_pixman::GdiContext& Gdi() { return gdi_; }

  // The virtual clock, in milliseconds since the desktop was made.
  std::int64_t NowMs() const { return nowMs_; }
  // How often the event loop woke for input, a timer or the frame observer.
  std::int64_t Wakes() const { return wakes_; }
  // Advances the clock to timeMs, handling posted input first, then scheduled input and
  // timer expiries in time order (at one instant: input, then timers oldest first, then
  // the frame observer). Menus and dialogs opened meanwhile run on the same script and
  // clock; one still open at timeMs throws ScriptEnded. Outside RunUntil (Run, or
  // ProcessPendingEvents on its own) one throws ScriptEnded once no input is left.
  void RunUntil(std::int64_t timeMs);

  // Input at screen pixels. Scheduled input waits for its time; posted input for the next
  // ProcessPendingEvents or RunUntil. Keys are "Return" and "Escape" (anything else throws
  // std::invalid_argument); they go to the open menu or dialog, or nowhere.
  void SchedulePress(std::int64_t timeMs, int x, int y, int button);
  void ScheduleKey(std::int64_t timeMs, std::string keyName);
  void PostPress(int x, int y, int button);
  void PostKey(std::string keyName);
  // The system asks the window to close, as on logoff.
  void PostCloseRequest(gdi::HWND window);
  // The system asks the program to end, as a stop signal does.
  void PostStopRequest();
  // The system changes the screen (its size, a panel, the scale): Screen() answers for the
  // new one at once, the screen listener hears of it at the next event pass. Throws
  // std::invalid_argument for an impossible screen, changing nothing.
  void ChangeScreen(int width, int height, int workAreaHeight, platform::DeviceScale scale);

  // Called whenever the clock reaches a multiple of periodMs (the present instant
  // included), inside menus and dialogs too, after everything else at that instant. An
  // empty function removes the observer.
  void SetFrameObserver(int periodMs, std::function<void(std::int64_t nowMs)> observer);

  // Called as each hidden window is shown, before anything else runs: a real desktop
  // draws a window the moment it appears, so what the screen shows then is seen. An
  // empty function removes the observer.
  void SetShownObserver(std::function<void(gdi::HWND window)> observer);

  // The screen as a person would see it, in device pixels; desktopRgb (0x00RRGGBB) where no
  // window is.
  Image Composite(std::uint32_t desktopRgb) const;
  // The platform windows as the program stacks them, bottom to top, then the menus and
  // dialogs.
  std::vector<WindowInfo> Windows() const;
  std::optional<WindowInfo> Window(gdi::HWND window) const;
  int DesktopPresses() const { return desktopPresses_; }
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<MenuRecord>& Menus() const { return menus_; }
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }

  // What a timer's callback runs under, for a caller that runs a frame tick itself: the
  // shared surfaces hear of the tick's changes at its end, as they do from a timer.
  surfaces::SurfaceModel::Hold HoldFrame() { return surfaces::SurfaceModel::Hold(model_); }

  // The native surface that shows the window; kNoSurface while it is hidden.
  surfaces::SurfaceId ShownBy(gdi::HWND window) const { return model_.ShownBy(window); }
  // The native surfaces on screen, bottom to top, and the windows each shows.
  std::vector<std::vector<gdi::HWND>> Surfaces() const;
  // The system raises a window's surface on its own, as a window manager may.
  void RaiseSurface(surfaces::SurfaceId surface);
  // The status EndProcess was called with, once it has been.
  std::optional<int> ExitStatus() const { return exitStatus_; }

 private:
  struct PlatformWindow;
  struct NativeSurface;
  struct ModalLoop;
  struct Due;
  struct InputEvent {
    enum Type { kPress, kKey, kCloseRequest, kStopRequest, kScreenChange } type = kPress;
    int x = 0, y = 0, button = 0;
    std::string key;
    gdi::HWND window{};
  };
  struct TimerEntry {
    int intervalMs = 0;
    std::int64_t dueMs = 0;
    std::function<void()> onTimer;
  };

  // gdi_pixman::WindowHost
  std::unique_ptr<gdi_pixman::Region>* WindowRegionOf(gdi::HWND window) override;
  int WindowRegionCount() const override;
  void OnWindowRegionChanged(gdi::HWND window, bool redraw) override;

  // surfaces::NativeSurfaces
  surfaces::SurfaceId Create() override;
  void Destroy(surfaces::SurfaceId surface) override;
  void Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) override;
  void Hide(surfaces::SurfaceId surface) override;
  void Place(surfaces::SurfaceId surface, const platform::Box& box) override;
  bool Shape(surfaces::SurfaceId surface, const std::vector<platform::Box>& rectangles) override;
  // The compositor reads what the model says each surface shows.
  void Paint(surfaces::SurfaceId) override {}
  // No tool lists the desktop's surfaces.
  void Name(surfaces::SurfaceId, const std::string&) override {}

  // What a press at a screen pixel lands on: a window, and the point in its client pixels.
  struct Hit {
    gdi::HWND window{};
    int x = 0, y = 0;
    surfaces::SurfaceId surface{};
  };

  PlatformWindow* Find(gdi::HWND window);
  const PlatformWindow* Find(gdi::HWND window) const;
  gdi::HWND AddWindow(platform::WindowListener* listener, WindowKind kind);
  void RemoveWindow(gdi::HWND window);
  NativeSurface& AddSurface(surfaces::SurfaceId id, gdi::HWND ownWindow);
  // The model hears of the screen in device pixels of the monitor's scale.
  void ScaleChanged();
  // Where the model's surface directly above it is, kNoSurface for none.
  surfaces::SurfaceId ModelSurfaceAbove(surfaces::SurfaceId surface) const;
  // Shows a menu or dialog window on top.
  void ShowOwnWindow(gdi::HWND window);
  Hit WindowAt(int x, int y) const;

  bool HasInput() const;
  std::optional<Due> NextDue(std::int64_t limitMs) const;
  void Dispatch(const Due& due);
  void Handle(const InputEvent& event);
  void HandlePress(const InputEvent& event);
  void HandleKey(const InputEvent& event);
  void RunModalLoop(ModalLoop& loop);

  DesktopSettings settings_;
  platform::ScreenListener* screenListener_ = nullptr;
  platform::StopListener* stopListener_ = nullptr;
  gdi_pixman::GdiContext gdi_{*this};
  std::int64_t nowMs_ = 0;
  std::int64_t wakes_ = 0;
  std::intptr_t lastWindowHandle_ = 0;
  // In handle order, which is the order of creation: found by bisection in one block of
  // memory, which a frame with a thousand windows looks up thousands of times.
  std::vector<std::pair<gdi::HWND, std::unique_ptr<PlatformWindow>>> windows_;
  mutable std::size_t lastFound_ = 0;  // where Find looks first
  // A window's own surface is named by its handle, a shared one by a negative number.
  std::map<surfaces::SurfaceId, NativeSurface> surfaces_;
  std::vector<surfaces::SurfaceId> zOrder_;  // bottom to top
  std::intptr_t lastSharedSurface_ = 0;
  std::vector<platform::Box> shape_;  // kept so that a frame allocates nothing for it
  surfaces::SurfaceModel model_{*this, settings_.scale};
  std::deque<InputEvent> pending_;
  std::multimap<std::int64_t, InputEvent> scheduled_;
  std::map<int, TimerEntry> timers_;
  std::map<int, TimerEntry>::node_type spareTimer_;
  int nextTimerId_ = 1;
  int framePeriodMs_ = 0;
  std::int64_t nextFrameMs_ = 0;
  std::shared_ptr<std::function<void(std::int64_t)>> frameObserver_;
  std::function<void(gdi::HWND)> shownObserver_;
  std::optional<std::int64_t> runLimitMs_;  // the target of the outermost RunUntil
  std::vector<ModalLoop*> modalLoops_;      // innermost last
  int pointerX_ = 0;
  int pointerY_ = 0;
  int desktopPresses_ = 0;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<MenuRecord> menus_;
  std::vector<DialogRecord> dialogs_;
  std::optional<int> exitStatus_;
};

}  // namespace headless
