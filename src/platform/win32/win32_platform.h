// The Windows backend: borderless tool windows repainted from DIB-section back buffers,
// the message loop, timers, TrackPopupMenu, dialog boxes and message boxes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/surfaces/surface_model.h"
#include "scaled_picture.h"
#include "string_tables.h"
#include "win32_tool_tips.h"
#include "win32_gdi_context.h"
#include "windows_api.h"

namespace win32 {

// Each platform window has an HWND of its own, whose handle names it and which is its own
// native surface; the surface model decides which native surface shows it, its own or a
// shared one.
class Win32Platform final : public platform::Platform,
                            private gdi_win32::WindowShaper,
                            private surfaces::NativeSurfaces {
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
  // The native surface that shows the window: its own, or the shared one it is shown in.
  ::HWND ShownBy(gdi::HWND window) const;

  // What the native surfaces asked of the system, for tests that hold a frame to one new
  // region per surface whose shape changed and to repaints of what they show.
  struct NativeCalls {
    std::unordered_map<::HWND, int> reshapes;  // SetWindowRgn calls
    std::unordered_map<::HWND, ::RECT> repaints;  // the union of the areas invalidated
  };
  const NativeCalls& Calls() const { return calls_; }
  void ResetCalls() { calls_ = {}; }

 private:
  // A platform window: its own native surface, whose handle names it.
  struct Window {
    ::HWND hwnd = nullptr;
    platform::WindowListener* listener = nullptr;
    ::HICON icon = nullptr;
  };
  // What a menu's or a dialog's own loop holds back while it runs.
  struct NestedLoop {
    explicit NestedLoop(Win32Platform& platform)
        : surfaces(platform.model_), toolTips(platform.toolTips_) {}
    const surfaces::SurfaceModel::NestedLoop surfaces;
    const ToolTips::Hold toolTips;
  };

  // Shared windows repaint every frame: a DC of their own keeps its state, where a borrowed
  // one is reset, fonts and all, at every paint.
  static constexpr wchar_t kSharedWindowClass[] = L"GlimmerfallSharedWindow";

  platform::ScreenMetrics ReadScreen() const;
  // The virtual screen in device pixels, where shared native surfaces may go.
  void ReadVirtualScreen();
  ::HWND MakeNativeWindow(const wchar_t* windowClass);

  bool ShapeWindow(::HWND hwnd, ::HRGN region, BOOL redraw) override;
  const platform::DeviceScale& Scale() const { return gdi_.Scale(); }
  // False when the scale is the one there is.
  bool Rescale(const platform::DeviceScale& scale);

  // surfaces::NativeSurfaces, in win32_surfaces.cpp.
  surfaces::SurfaceId Create() override;
  void Destroy(surfaces::SurfaceId surface) override;
  void Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) override;
  void Hide(surfaces::SurfaceId surface) override;
  void Place(surfaces::SurfaceId surface, const platform::Box& box) override;
  bool Shape(surfaces::SurfaceId surface, const std::vector<platform::Box>& rectangles) override;
  void Paint(surfaces::SurfaceId surface) override;
  void Name(surfaces::SurfaceId surface, const std::string& name) override;
  static surfaces::SurfaceId SurfaceOf(::HWND hwnd) {
    return surfaces::SurfaceId{reinterpret_cast<std::intptr_t>(hwnd)};
  }
  static ::HWND HwndOf(surfaces::SurfaceId surface) {
    return reinterpret_cast<::HWND>(static_cast<std::intptr_t>(surface));
  }
  // One of the model's native surfaces: a platform window's own, or a shared one.
  bool IsSurface(::HWND hwnd) const;
  // The system restacked a native surface: the model hears which of its own is above it.
  void Restacked(::HWND hwnd);

  static LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam,
                                          LPARAM lParam);
  LRESULT Handle(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleSurface(::HWND hwnd, bool own, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintSurface(::HWND hwnd);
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
  std::optional<platform::ScreenMetrics> screen_;
  platform::ScreenListener* screenListener_ = nullptr;
  ScaledPicture picture_;
  std::unordered_map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR lastTimerId_ = 0;
  // When a frame tick last looked for pending events.
  std::chrono::steady_clock::time_point lastLook_;
  // Kept so that a frame allocates nothing for them.
  std::vector<DWORD> regionData_;
  std::vector<platform::Box> shape_;
  std::vector<gdi::RECT> rects_;
  NativeCalls calls_;
  // Last: it destroys its shared native surfaces while the rest is still here.
  surfaces::SurfaceModel model_{*this, gdi_.Scale()};
};

}  // namespace win32
