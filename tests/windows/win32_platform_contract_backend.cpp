// The platform contract's backend on Win32: a Win32Platform of its own over a desktop
// window of the test's, which counts the presses that reach it. The screen is read as the
// system sees it: the window at a pixel (WindowFromPoint) and that window's pixel there;
// input goes through the system's input queue, and the loop's wakes are the returns of
// MsgWaitForMultipleObjects.
#include <chrono>
#include <thread>

#include "platform/win32/win32_platform.h"
#include "platform_contract/platform_contract.h"
#include "win_gdi_test_support.h"

namespace platform_contract {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);

// Below every window of the platform, in the contract's colour; it never takes the
// foreground, so a press on it raises nothing.
class DesktopWindow {
 public:
  DesktopWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground =
        ::CreateSolidBrush(RGB(kDesktopRgb >> 16, (kDesktopRgb >> 8) & 0xFF, kDesktopRgb & 0xFF));
    windowClass.lpszClassName = L"PlatformContractDesktop";
    // Registered by the first test of the process, whose brush then serves them all.
    if (::RegisterClassExW(&windowClass) == 0) ::DeleteObject(windowClass.hbrBackground);
    hwnd_ = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName,
                              L"desktop", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  ~DesktopWindow() { ::DestroyWindow(hwnd_); }
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  ::HWND Handle() const { return hwnd_; }
  int Presses() const { return presses_; }

 private:
  static LRESULT CALLBACK Procedure(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DesktopWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message == WM_LBUTTONDOWN && self != nullptr) ++self->presses_;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }

  ::HWND hwnd_ = nullptr;
  int presses_ = 0;
};

class Win32Backend : public Backend {
 public:
  Win32Backend() { platform_.ProcessPendingEvents(); }

  platform::Platform& Platform() override { return platform_; }
  std::uint32_t SeenAt(int x, int y) override {
    platform_.ProcessPendingEvents();
    const ::HWND shown = ::WindowFromPoint({x, y});
    if (shown == desktop_.Handle()) return kDesktopRgb;
    ::POINT client{x, y};
    ::ScreenToClient(shown, &client);
    const ::HDC dc = ::GetDC(shown);
    const COLORREF colour = ::GetPixel(dc, client.x, client.y);
    ::ReleaseDC(shown, dc);
    return gdi::RgbFromColorref(colour);
  }
  void Press(int x, int y) override { win_test::PressAt(x, y, MOUSEEVENTF_LEFTDOWN); }
  void PressKey(const std::string& key) override {
    win_test::PressKey(key == "Return" ? VK_RETURN : VK_ESCAPE);
  }
  int DesktopPresses() override { return desktop_.Presses(); }
  bool RunUntil(const std::function<bool()>& condition) override {
    const auto end = Clock::now() + kGiveUp;
    while (!condition()) {
      if (Clock::now() > end) return false;
      platform_.ProcessPendingEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  int RunCountingWakes(std::chrono::milliseconds time) override {
    const auto end = Clock::now() + time;
    int wakes = 0;
    platform_.ProcessPendingEvents();
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
      if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()) + 1,
                                      QS_ALLINPUT) == WAIT_TIMEOUT) {
        break;
      }
      ++wakes;
      platform_.ProcessPendingEvents();
    }
    return wakes;
  }
  std::shared_ptr<void> OtherObjectsMadeCurrent() override {
    return std::make_shared<win32::Win32Platform>();
  }
  std::string DifferenceIn(const std::string& testCase) override {
    if (testCase == "StackingContract.AfterPressesAWindowShownAgainGoesOnTopAndTheOthersStay") {
      return "Under Wine, once a shared native window has been pressed, a window of its own "
             "shown on top under the pointer drops the shared one below the other programs' "
             "windows while Wine takes the mouse move it brings, with no message to any window "
             "that the platform could restack them by.";
    }
    return {};
  }

 private:
  DesktopWindow desktop_;
  win32::Win32Platform platform_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }

}  // namespace platform_contract
