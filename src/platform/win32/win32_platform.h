// The Windows backend: borderless tool windows repainted from DIB-section back buffers,
// the message loop, timers, TrackPopupMenu, dialog boxes and message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "win32_gdi_context.h"
#include "windows_api.h"

namespace win32 {

class Win32Platform final : public platform::Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  platform::ScreenMetrics Screen() override;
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

  void Run() override;
  void ProcessPendingEvents() override;

  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  void StopTimer(int timerId) override;

  int PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) override;
  int RunModalDialog(const platform::DialogLayout& dialog) override;
  void MessageBox(const std::string& caption, const std::string& text) override;

  [[noreturn]] void EndProcess(int status) override;

  // This platform's GDI bookkeeping: live counts, and MakeCurrent for a test that drives
  // two platforms.
  gdi_win32::GdiContext& Gdi() { return gdi_; }

 private:
  platform::ScreenMetrics ReadScreen() const;
  struct Window {
    ::HWND hwnd = nullptr;
    platform::WindowListener* listener = nullptr;
    COLORREF background = 0;
    gdi::HDC backBuffer = gdi::kNoDC;
    ::HICON icon = nullptr;
  };

  static LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam,
                                          LPARAM lParam);
  LRESULT Handle(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(::HWND hwnd, const Window& window);
  void RunTimer(UINT_PTR id);
  Window* Find(gdi::HWND window);

  gdi_win32::GdiContext gdi_;
  // The desktop's whole-pixel scale, fixed at start: the integer part of dpi / 96. Each
  // logical pixel the program works in is scale_ x scale_ device pixels.
  int scale_ = 1;
  // Hidden: owns the dialogs (which keeps them out of the taskbar) and receives the timers.
  ::HWND helper_ = nullptr;
  std::unordered_map<std::int32_t, Window> windows_;  // by gdi_win32::Key
  std::optional<platform::ScreenMetrics> screen_;
  std::unordered_map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR lastTimerId_ = 0;
};

}  // namespace win32
