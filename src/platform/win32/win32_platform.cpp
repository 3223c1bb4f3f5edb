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
// Shared windows repaint every frame: a DC of their own keeps its state, where a borrowed
// one is reset, fonts and all, at every paint.
constexpr wchar_t kSharedWindowClass[] = L"GlimmerfallSharedWindow";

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

Win32Platform::Win32Platform()
    : shared_([this] { return MakeNativeWindow(kSharedWindowClass); }, gdi_) {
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
  Window& window = windows_[gdi_win32::Key(hwnd)];
  window.hwnd = hwnd;
  window.listener = listener;
  shared_.Prepare();
  return gdi_win32::Ours(hwnd);
}

void Win32Platform::DestroyWindow(gdi::HWND window) {
  const auto found = windows_.find(gdi_win32::Key(window));
  if (found == windows_.end()) return;
  shared_.Hide(found->second);
  shared_.OwnWindowHidden(found->second.hwnd);
  const ::HWND hwnd = found->second.hwnd;
  const ::HICON icon = found->second.icon;
  windows_.erase(found);  // what arrives while it is destroyed needs no listener
  toolTips_.Forget(hwnd);
  ::DestroyWindow(hwnd);
  gdi_.WindowDestroyed(hwnd);
  if (icon != nullptr) ::DestroyIcon(icon);
}

void Win32Platform::SetWindowName(gdi::HWND window, const std::string& name) {
  Window* found = Find(window);
  if (found == nullptr) return;
  found->name = name;
  // Never displayed: the windows have no caption. Tools that list windows read it from the
  // native window that shows the window.
  if (found->hadPicture) ::SetWindowTextW(found->hwnd, Wide(name).c_str());
}

void Win32Platform::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  Window* found = Find(window);
  if (found == nullptr) return;
  found->x = x;
  found->y = y;
  found->width = std::max(width, 0);
  found->height = std::max(height, 0);
  if (found->sharedIn != nullptr) {
    shared_.Reshape(*found, gdi_.LogicalRegion(found->hwnd));
  } else {
    Place(*found, gdi_.LogicalRegion(found->hwnd), false, TRUE);
  }
}

bool Win32Platform::ShapeWindow(::HWND hwnd, ::HRGN region, BOOL redraw) {
  const auto found = windows_.find(gdi_win32::Key(hwnd));
  if (found == windows_.end()) return false;
  Window& window = found->second;
  if (window.sharedIn != nullptr) return shared_.Reshape(window, region);
  // A picture reshaped on screen moves from frame to frame: it shares from now on.
  if (window.hadPicture && ::IsWindowVisible(window.hwnd) && shared_.Adopt(window, region)) {
    window.animated = true;
    ::ShowWindow(window.hwnd, SW_HIDE);
    return true;
  }
  return Place(window, region, true, redraw);
}

bool Win32Platform::Place(Window& window, ::HRGN region, bool reshape, BOOL redraw) {
  const platform::DeviceScale& scale = Scale();
  const WindowBox box =
      NativeBox(window.box, RegionBox(region, window.width, window.height), window.width,
                window.height, ::IsWindowVisible(window.hwnd) != FALSE);
  // Blocks follow the screen's grid: the native window's corner is the device pixel of
  // the box's logical corner on the screen, and the region is mapped from screen pixels.
  const platform::Box onScreen = scale.ToDevice(platform::Box{
      window.x + box.left, window.y + box.top, window.x + box.right, window.y + box.bottom});
  ::RECT now;
  ::GetWindowRect(window.hwnd, &now);
  const ::RECT wanted{onScreen.left, onScreen.top, onScreen.right, onScreen.bottom};
  // At a fractional scale the blocks' sizes depend on where on the screen they are, so a
  // window moved needs its region mapped again.
  const bool regridded = !scale.IsWhole() && (now.left != wanted.left || now.top != wanted.top);
  const bool regionMoved = region != nullptr && (box.left != window.box.left ||
                                                 box.top != window.box.top || regridded);
  ::HRGN device = nullptr;
  if (region != nullptr && (reshape || regionMoved)) {
    device = gdi_win32::InDevicePixels(region, window.x, window.y, scale, -onScreen.left,
                                       -onScreen.top);
    if (device == nullptr) return false;
  }
  // The contents move with the box's corner, so nothing of the old picture is kept.
  if (!::EqualRect(&now, &wanted)) {
    ::SetWindowPos(window.hwnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                   wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  window.box = box;
  if (reshape || regionMoved) {
    // The window's paint covers all of it, so an invalidation does what the system's redraw
    // would, which costs Wine twice the requests to its server.
    if (::SetWindowRgn(window.hwnd, device, FALSE) == 0) {
      if (device != nullptr) ::DeleteObject(device);
      return false;
    }
    if (redraw) ::InvalidateRect(window.hwnd, nullptr, FALSE);
  }
  return true;
}

void Win32Platform::SetVisible(gdi::HWND window, bool visible) {
  Window* found = Find(window);
  if (found == nullptr) return;
  if (!visible) {
    if (found->sharedIn != nullptr) {
      shared_.Hide(*found);
    } else {
      ::ShowWindow(found->hwnd, SW_HIDE);
      shared_.OwnWindowHidden(found->hwnd);
    }
  } else if (found->sharedIn == nullptr && !::IsWindowVisible(found->hwnd)) {
    const bool shares = !found->hadPicture || found->animated;
    if (shares && shared_.Show(*found, gdi_.LogicalRegion(found->hwnd))) return;
    // Its own native window has not followed its shape while it shared.
    if (shares) Place(*found, gdi_.LogicalRegion(found->hwnd), true, TRUE);
    ShowOwnOnTop(*found);
  }
}

void Win32Platform::ShowOwnOnTop(Window& window) {
  // Shown again, it goes on top, as a newly shown window does.
  ::SetWindowPos(window.hwnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  shared_.OwnWindowRaised(window.hwnd);
}

void Win32Platform::SetBackground(gdi::HWND window, std::uint32_t colour) {
  if (Window* found = Find(window)) {
    found->background = colour;
    Invalidate(window);
  }
}

void Win32Platform::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  Window* found = Find(window);
  if (found == nullptr) return;
  found->backBuffer = surface;
  if (surface == gdi::kNoDC || found->hadPicture) {
    shared_.Repaint(*found);
    return;
  }
  // From its first picture on, the window has a native window of its own until that
  // picture is reshaped on screen.
  found->hadPicture = true;
  ::SetWindowTextW(found->hwnd, Wide(found->name).c_str());
  Place(*found, gdi_.LogicalRegion(found->hwnd), true, TRUE);
  if (found->sharedIn != nullptr) {
    shared_.Hide(*found);
    ShowOwnOnTop(*found);
  }
}

void Win32Platform::Invalidate(gdi::HWND window) {
  Window* found = Find(window);
  if (found == nullptr) return;
  if (found->sharedIn != nullptr) {
    shared_.Repaint(*found);
  } else {
    ::InvalidateRect(found->hwnd, nullptr, FALSE);
  }
}

::HWND Win32Platform::ShownBy(gdi::HWND window) {
  const Window* found = Find(window);
  if (found == nullptr) return nullptr;
  return found->sharedIn != nullptr ? found->sharedIn->Native() : found->hwnd;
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
  if (shared_.Held()) {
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
  std::vector<::HWND> natives = shared_.Shown();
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
    shared_.ScreenChanged();
    // Every top-level window is told of a new display or work area: the program hears of
    // it once, through the helper. A new dpi comes to each window it concerns, with the
    // same news for all.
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
  // (the menu takes the foreground itself), and spares the raise that activation brings.
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  if (message == WM_WINDOWPOSCHANGED &&
      !(reinterpret_cast<const ::WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) {
    shared_.Restacked(hwnd);
  }
  const auto found = windows_.find(gdi_win32::Key(hwnd));
  if (found == windows_.end()) {
    if (SharedWindow* shared = shared_.Find(hwnd)) {
      return HandleShared(*shared, message, wParam, lParam);
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // The listener may destroy the window: nothing of it is touched after the call.
  platform::WindowListener* listener = found->second.listener;
  // Device pixels of the native window back to logical client pixels of the window, by
  // the screen pixel they are.
  const Window& window = found->second;
  const platform::DeviceScale& scale = Scale();
  const int originX = scale.ToDevice(window.x + window.box.left);
  const int originY = scale.ToDevice(window.y + window.box.top);
  const int windowX = window.x;
  const int windowY = window.y;
  const auto press = [&](int button) {
    listener->OnMousePress(button, scale.ToLogical(originX + GET_X_LPARAM(lParam)) - windowX,
                           scale.ToLogical(originY + GET_Y_LPARAM(lParam)) - windowY);
    return 0;
  };
  if (const int button = PressedButton(message)) return press(button);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      Paint(hwnd, found->second);
      return 0;
    case WM_CLOSE:
      listener->OnCloseRequest();
      return 0;
    case WM_ENDSESSION:
      if (wParam) listener->OnCloseRequest();  // logoff or shutdown
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT Win32Platform::HandleShared(SharedWindow& shared, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
  // The listener may destroy windows: nothing is touched after the call.
  const auto press = [&](int button) {
    int x = 0, y = 0;
    if (WindowState* window = shared.At(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &x, &y)) {
      window->listener->OnMousePress(button, x, y);
    }
    return 0;
  };
  if (const int button = PressedButton(message)) return press(button);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel of the shape
    case WM_PAINT:
      shared.Paint();
      return 0;
    case WM_CLOSE:
      // Asked of what the user sees there: the window on top.
      if (WindowState* top = shared.Top()) top->listener->OnCloseRequest();
      return 0;
    default:
      // Logoff reaches every window through its own native one.
      return ::DefWindowProcW(shared.Native(), message, wParam, lParam);
  }
}

void Win32Platform::Paint(::HWND hwnd, const Window& window) {
  PAINTSTRUCT paint;
  const ::HDC dc = ::BeginPaint(hwnd, &paint);
  const ::RECT& area = paint.rcPaint;  // device pixels of the native window
  const platform::DeviceScale& scale = Scale();
  // The native window's device pixel (0, 0) is the box's corner on the screen.
  const int originX = scale.ToDevice(window.x + window.box.left);
  const int originY = scale.ToDevice(window.y + window.box.top);
  int width = 0, height = 0;
  if (window.backBuffer != gdi::kNoDC &&
      gdi_win32::SurfaceSize(window.backBuffer, &width, &height)) {
    const platform::Box part = ScaledPicture::Covering(
        {originX + area.left, originY + area.top, originX + area.right, originY + area.bottom},
        window.x, window.y, width, height, scale);
    picture_.Draw(dc, originX, originY, window.backBuffer, part, window.x, window.y, scale);
    const platform::Box picture =
        scale.ToDevice(platform::Box{window.x, window.y, window.x + width, window.y + height});
    ::ExcludeClipRect(dc, picture.left - originX, picture.top - originY, picture.right - originX,
                      picture.bottom - originY);
  }
  const ::HBRUSH brush = ::CreateSolidBrush(window.background);
  ::FillRect(dc, &area, brush);
  ::DeleteObject(brush);
  ::EndPaint(hwnd, &paint);
}

bool Win32Platform::Rescale(const platform::DeviceScale& scale) {
  if (scale == Scale()) return false;
  gdi_.SetScale(scale);
  for (auto& [key, window] : windows_) {
    const ::HRGN region = gdi_.LogicalRegion(window.hwnd);
    if (window.sharedIn != nullptr) {
      shared_.Reshape(window, region);
    } else {
      Place(window, region, true, TRUE);
    }
  }
  return true;
}

void Win32Platform::RunTimer(UINT_PTR id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;  // stopped after the message was queued
  // A copy: the callback may stop or restart its own timer.
  const std::function<void()> onTimer = found->second;
  const SharedWindows::Hold hold(shared_);
  onTimer();
}

Win32Platform::Window* Win32Platform::Find(gdi::HWND window) {
  const auto found = windows_.find(gdi_win32::Key(window));
  return found == windows_.end() ? nullptr : &found->second;
}

}  // namespace win32
