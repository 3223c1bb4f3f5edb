#include "win32_platform.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>

#include "gdi_win32.h"
#include "icons.h"
#include "wide_text.h"
#include "win32_dialog_box.h"
#include "win32_popup_menu.h"

namespace win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"GlimmerfallWindow";

// The one frame every window of the program has: no border, no caption, no taskbar button.
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// The button a press message is for; 0 for any other message.
int PressedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return platform::kLeftButton;
    case WM_MBUTTONDOWN:
      return platform::kMiddleButton;
    case WM_RBUTTONDOWN:
      return platform::kRightButton;
    default:
      return 0;
  }
}

// The primary monitor's own dpi, where the system tells it (Windows 8.1 on), else the
// system's. A process the system does not know as DPI aware is told 96 and stretched.
int PrimaryMonitorDpi() {
  using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = [] {
    const ::HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    return shcore == nullptr ? GetDpi{}
                             : reinterpret_cast<GetDpi>(reinterpret_cast<void*>(
                                   ::GetProcAddress(shcore, "GetDpiForMonitor")));
  }();
  UINT dpiX = 0, dpiY = 0;
  const ::HMONITOR primary = ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (getDpiForMonitor && getDpiForMonitor(primary, 0 /* MDT_EFFECTIVE_DPI */, &dpiX, &dpiY) == S_OK &&
      dpiX > 0) {
    return static_cast<int>(dpiX);
  }
  const ::HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

Win32Platform::Win32Platform() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassExW(&windowClass);
  windowClass.style = CS_OWNDC;
  windowClass.lpszClassName = kSharedWindowClass;
  ::RegisterClassExW(&windowClass);
  helper_ = MakeNativeWindow(kWindowClass);
  gdi_.SetScale({PrimaryMonitorDpi(), 96});
  gdi_.SetShaper(this);
  ReadVirtualScreen();
}

// Each read costs Wine three requests to its server: read again only when the displays
// change.
void Win32Platform::ReadVirtualScreen() {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  model_.SetScreen({left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)});
}

Win32Platform::~Win32Platform() {
  for (const auto& [id, onTimer] : timers_) ::KillTimer(helper_, id);
  ::DestroyWindow(helper_);
}

// Asked for at every twips conversion, so read once and again only after the system says
// the display or the work area changed.
platform::ScreenMetrics Win32Platform::Screen() {
  if (!screen_) screen_ = ReadScreen();
  return *screen_;
}

// In logical pixels at 15 twips each, whatever the dpi: the logical pixels whose blocks
// lie wholly inside the system's device pixels.
platform::ScreenMetrics Win32Platform::ReadScreen() const {
  const platform::DeviceScale& scale = Scale();
  platform::ScreenMetrics metrics;
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  metrics.width = scale.LogicalLength(width);
  metrics.height = scale.LogicalLength(height);
  metrics.cyFullScreen = scale.LogicalLength(::GetSystemMetrics(SM_CYFULLSCREEN));
  metrics.cyCaption = scale.LogicalLength(::GetSystemMetrics(SM_CYCAPTION));
  ::RECT workArea{0, 0, width, height};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  // Below any top taskbar and above a bottom one.
  metrics.workAreaHeight = scale.LogicalLength(workArea.bottom - workArea.top);
  metrics.workAreaTop = scale.ToLogical(workArea.top);
  return metrics;
}

double Win32Platform::ClockSeconds() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

::HWND Win32Platform::MakeNativeWindow(const wchar_t* windowClass) {
  return ::CreateWindowExW(kExStyle, windowClass, L"", kStyle, 0, 0, 0, 0, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), this);
}

gdi::HWND Win32Platform::CreateWindow(platform::WindowListener* listener) {
  const ::HWND hwnd = MakeNativeWindow(kWindowClass);
  if (hwnd == nullptr) return gdi::HWND{0};
  windows_[gdi_win32::Key(hwnd)] = {hwnd, listener};
  model_.Add(gdi_win32::Ours(hwnd), SurfaceOf(hwnd));
  return gdi_win32::Ours(hwnd);
}

void Win32Platform::DestroyWindow(gdi::HWND window) {
  const auto found = windows_.find(gdi_win32::Key(window));
  if (found == windows_.end()) return;
  model_.Remove(window);
  const ::HWND hwnd = found->second.hwnd;
  const ::HICON icon = found->second.icon;
  windows_.erase(found);  // what arrives while it is destroyed needs no listener
  toolTips_.Forget(hwnd);
  calls_.reshapes.erase(hwnd);
  calls_.repaints.erase(hwnd);
  ::DestroyWindow(hwnd);
  gdi_.WindowDestroyed(hwnd);
  if (icon != nullptr) ::DestroyIcon(icon);
}

// Never displayed: the windows have no caption. Tools that list windows read it from the
// native surface that shows the window.
void Win32Platform::SetWindowName(gdi::HWND window, const std::string& name) {
  model_.SetName(window, name);
}

void Win32Platform::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  model_.SetBounds(window, {x, y, x + std::max(width, 0), y + std::max(height, 0)});
}

bool Win32Platform::ShapeWindow(::HWND hwnd, ::HRGN region, BOOL) {
  if (windows_.find(gdi_win32::Key(hwnd)) == windows_.end()) return false;
  if (region == nullptr) return model_.SetShape(gdi_win32::Ours(hwnd), nullptr);
  return gdi_win32::RegionRectangles(region, regionData_, shape_) &&
         model_.SetShape(gdi_win32::Ours(hwnd), &shape_);
}

void Win32Platform::SetVisible(gdi::HWND window, bool visible) {
  model_.SetVisible(window, visible);
}

void Win32Platform::SetBackground(gdi::HWND window, std::uint32_t colour) {
  model_.SetColour(window, colour);
}

void Win32Platform::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  model_.SetPicture(window, surface);
}

void Win32Platform::Invalidate(gdi::HWND window) { model_.Repaint(window); }

::HWND Win32Platform::ShownBy(gdi::HWND window) const {
  const surfaces::SurfaceId shown = model_.ShownBy(window);
  return shown == surfaces::kNoSurface ? gdi_win32::Native(window) : HwndOf(shown);
}

void Win32Platform::SetIcon(gdi::HWND window, const platform::Icon& icon) {
  Window* found = Find(window);
  if (found == nullptr) return;
  const ::HICON created = CreateIconFrom(icon);
  const ::HWND hwnd = gdi_win32::Native(window);
  ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(created));
  ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(created));
  if (found->icon != nullptr) ::DestroyIcon(found->icon);
  found->icon = created;
}

void Win32Platform::SetToolTip(gdi::HWND window, const std::string& text) {
  Window* found = Find(window);
  if (found != nullptr) toolTips_.Set(found->hwnd, text);
}

void Win32Platform::Run() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  EndProcess(static_cast<int>(message.wParam));
}

void Win32Platform::ProcessPendingEvents() {
  // A frame tick looks after every firework's step, and under Wine each look is a request
  // to its server, waiting or not: a thousand a frame with a thousand fireworks. While a
  // timer's callback holds the shared windows it looks once a millisecond at most.
  if (model_.Held()) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::milliseconds(1)) return;
    lastLook_ = now;
  }
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
      return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

int Win32Platform::StartTimer(int intervalMs, std::function<void()> onTimer) {
  const UINT_PTR id = ++lastTimerId_;
  timers_[id] = std::move(onTimer);
  ::SetTimer(helper_, id, static_cast<UINT>(std::max(intervalMs, 1)), nullptr);
  return static_cast<int>(id);
}

void Win32Platform::StopTimer(int timerId) {
  const auto id = static_cast<UINT_PTR>(timerId);
  ::KillTimer(helper_, id);
  timers_.erase(id);
}

int Win32Platform::PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) {
  const NestedLoop loop(*this);
  return TrackMenuAtPointer(gdi_win32::Native(owner), items);
}

int Win32Platform::RunModalDialog(const platform::DialogLayout& dialog) {
  // The dialog has no owner among the program's windows, so it disables them itself.
  const NestedLoop loop(*this);
  std::vector<::HWND> natives;
  for (const surfaces::SurfaceId shown : model_.Stack()) {
    if (model_.Shared(shown)) natives.push_back(HwndOf(shown));
  }
  for (const auto& [key, window] : windows_) natives.push_back(window.hwnd);
  std::vector<::HWND> disabled;
  for (::HWND hwnd : natives) {
    if (::IsWindowEnabled(hwnd)) disabled.push_back(hwnd);
  }
  for (::HWND hwnd : disabled) ::EnableWindow(hwnd, FALSE);
  const int button = RunDialogBox(dialog, helper_, Scale());
  for (::HWND hwnd : disabled) {
    if (::IsWindow(hwnd)) ::EnableWindow(hwnd, TRUE);
  }
  return button;
}

void Win32Platform::MessageBox(const std::string& caption, const std::string& text) {
  const NestedLoop loop(*this);
  // Task-modal: every window of the program is disabled while it is open.
  ::MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

void Win32Platform::EndProcess(int status) { ::ExitProcess(static_cast<UINT>(status)); }

LRESULT CALLBACK Win32Platform::WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  // No frame: the client area is the whole window. The system's own answer reads the
  // frame metrics each time, and a new shape asks for it every frame.
  if (message == WM_NCCALCSIZE) return 0;
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Platform*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(hwnd, message, wParam, lParam);
}

LRESULT Win32Platform::Handle(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message enters the program here, the paints too: the gdi calls it makes are this
  // platform's, whichever another platform in the process made current last.
  gdi_.MakeCurrent();
  if (hwnd == helper_ && message == WM_TIMER) {
    RunTimer(wParam);
    return 0;
  }
  if (message == WM_DISPLAYCHANGE || message == WM_SETTINGCHANGE || message == WM_DPICHANGED) {
    screen_.reset();
    // Every top-level window is told of a new display or work area: the program hears of
    // it once, through the helper. A new dpi comes to each window it concerns, with the
    // same news for all.
    if (hwnd == helper_) ReadVirtualScreen();
    const bool dpi = message == WM_DPICHANGED;
    const bool screen = hwnd == helper_ && (message == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA);
    if (dpi || screen) {
      const bool rescaled =
          Rescale(platform::DeviceScale(dpi ? LOWORD(wParam) : PrimaryMonitorDpi(), 96));
      if ((rescaled || screen) && screenListener_ != nullptr) screenListener_->OnScreenChanged();
    }
    if (dpi) return 0;  // the program places its windows itself
  }
  // As a tool window's: a press on them leaves the keyboard with the program the user is in
  // (the menu takes the foreground itself), and spares the raise that activation brings on
  // Windows, which the surface model would otherwise undo a frame later.
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  if (message == WM_WINDOWPOSCHANGED &&
      !(reinterpret_cast<const ::WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) {
    Restacked(hwnd);
  }
  const bool own = windows_.find(gdi_win32::Key(hwnd)) != windows_.end();
  if (own || model_.Shared(SurfaceOf(hwnd))) return HandleSurface(hwnd, own, message, wParam, lParam);
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Platform::HandleSurface(::HWND hwnd, bool own, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  const auto listenerOf = [this](gdi::HWND window) {
    const Window* found = Find(window);
    return found == nullptr ? nullptr : found->listener;
  };
  // The listener may destroy windows: nothing is touched after the call.
  if (const int button = PressedButton(message)) {
    const auto press = model_.PressAt(SurfaceOf(hwnd), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (!press) return 0;
    if (platform::WindowListener* listener = listenerOf(press->window)) {
      listener->OnMousePress(button, press->x, press->y);
    }
    return 0;
  }
  const std::vector<surfaces::Layer>& layers = model_.Layers(SurfaceOf(hwnd));
  // Asked of what the user sees there: the window on top.
  platform::WindowListener* top = layers.empty() ? nullptr : listenerOf(layers.back().window);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel of the shape
    case WM_PAINT:
      PaintSurface(hwnd);
      return 0;
    case WM_CLOSE:
      if (top != nullptr) top->OnCloseRequest();
      return 0;
    case WM_ENDSESSION:
      // Logoff reaches every window through its own native one.
      if (own && wParam && top != nullptr) top->OnCloseRequest();
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

bool Win32Platform::Rescale(const platform::DeviceScale& scale) {
  if (scale == Scale()) return false;
  gdi_.SetScale(scale);
  model_.ScaleChanged();
  return true;
}

void Win32Platform::RunTimer(UINT_PTR id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;  // stopped after the message was queued
  // A copy: the callback may stop or restart its own timer.
  const std::function<void()> onTimer = found->second;
  const surfaces::SurfaceModel::Hold hold(model_);
  onTimer();
}

Win32Platform::Window* Win32Platform::Find(gdi::HWND window) {
  const auto found = windows_.find(gdi_win32::Key(window));
  return found == windows_.end() ? nullptr : &found->second;
}

}  // namespace win32
