// The Windows backend: borderless tool windows repainted from DIB-section back buffers,
// the message loop, timers, TrackPopupMenu, dialog boxes and message boxes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "scaled_picture.h"
#include "shared_windows.h"
#include "string_tables.h"
#include "win32_tool_tips.h"
#include "win32_gdi_context.h"
#include "windows_api.h"

namespace win32 {

class Win32Platform final : public platform::Platform, private gdi_win32::WindowShaper {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  platform::ScreenMetrics Screen() override;
  void SetScreenListener(platform::ScreenListener* listener) override { screenListener_ = listener; }
  // Windows asks a program to end through its windows (WM_ENDSESSION at logoff), which
  // each window's close request carries; a windowed program gets no console signal.
  void SetStopListener(platform::StopListener*) override {}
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

  void Run() override;
  void ProcessPendingEvents() override;

  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  void StopTimer(int timerId) override;

  int PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) override;
  int RunModalDialog(const platform::DialogLayout& dialog) override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  std::string InUserLanguage(const std::string& text) override { return texts_.Text(text); }

  [[noreturn]] void EndProcess(int status) override;

  // This platform's GDI bookkeeping: live counts, and MakeCurrent for a test that drives
  // two platforms.
  gdi_win32::GdiContext& Gdi() { return gdi_; }
  // The native window that shows the window: its own, or the shared one it is shown in.
  ::HWND ShownBy(gdi::HWND window);

 private:
  // What a menu's or a dialog's own loop holds back while it runs.
  struct NestedLoop {
    explicit NestedLoop(Win32Platform& platform)
        : shared(platform.shared_), toolTips(platform.toolTips_) {}
    const SharedWindows::NestedLoop shared;
    const ToolTips::Hold toolTips;
  };

  platform::ScreenMetrics ReadScreen() const;
  using Window = WindowState;
  ::HWND MakeNativeWindow(const wchar_t* windowClass);

  bool ShapeWindow(::HWND hwnd, ::HRGN region, BOOL redraw) override;
  // Puts the native window over the box of `region` (the window's new one when `reshape`,
  // else the one it has) and, when the region's place in it changed or it is new, gives
  // the system the region there. False, changing nothing, when the region cannot be copied.
  bool Place(Window& window, ::HRGN region, bool reshape, BOOL redraw);
  const platform::DeviceScale& Scale() const { return gdi_.Scale(); }
  void ShowOwnOnTop(Window& window);
  // Every window again at the same logical place on the grid of a new scale; false when
  // the scale is the one there is.
  bool Rescale(const platform::DeviceScale& scale);

  static LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam,
                                          LPARAM lParam);
  LRESULT Handle(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleShared(SharedWindow& shared, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(::HWND hwnd, const Window& window);
  void RunTimer(UINT_PTR id);
  Window* Find(gdi::HWND window);

  // Also holds the monitor's scale, dpi / 96: the program works in logical pixels, each
  // the block of device pixels the scale rule gives it.
  gdi_win32::GdiContext gdi_;
  StringTables texts_;
  ToolTips toolTips_;
  // Hidden: owns the dialogs (which keeps them out of the taskbar) and receives the timers.
  ::HWND helper_ = nullptr;
  std::unordered_map<std::int32_t, Window> windows_;  // by gdi_win32::Key
  SharedWindows shared_;
  std::optional<platform::ScreenMetrics> screen_;
  platform::ScreenListener* screenListener_ = nullptr;
  ScaledPicture picture_;
  std::unordered_map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR lastTimerId_ = 0;
  // When a frame tick last looked for pending events.
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace win32
