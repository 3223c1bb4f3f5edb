// The contract's backend over the real GDI: a Win32Platform of its own and its windows,
// with regions read back through the system's own calls.
#include "gdi_contract/gdi_contract.h"
#include "platform/win32/win32_platform.h"
#include "win_gdi_test_support.h"

namespace gdi_contract {
namespace {

class Win32Backend : public Backend {
 public:
  gdi::HWND CreateWindow() override {
    const gdi::HWND window = platform_.CreateWindow(&noInput_);
    platform_.SetBounds(window, 0, 0, 64, 64);
    return window;
  }
  void DestroyWindow(gdi::HWND window) override { platform_.DestroyWindow(window); }
  bool Covers(gdi::HRGN region, const std::vector<gdi::RECT>& rects) override {
    return win_test::Covers(region, rects);
  }

 private:
  win32::Win32Platform platform_;
  win_test::NoInput noInput_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }

}  // namespace gdi_contract
