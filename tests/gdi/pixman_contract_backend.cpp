// The contract's backend over pixman: a context of its own, whose windows are plain
// handles that keep their regions.
#include "gdi_contract/gdi_contract.h"
#include "gdi_test_support.h"

namespace gdi_contract {
namespace {

class PixmanBackend : public Backend {
 public:
  gdi::HWND CreateWindow() override { return windows_.Create(); }
  void DestroyWindow(gdi::HWND window) override { windows_.Destroy(window); }
  bool Covers(gdi::HRGN region, const std::vector<gdi::RECT>& rects) override {
    return gdi_test::Covers(gdi_pixman::RegionOf(region), rects);
  }

 private:
  gdi_test::TestWindows windows_;
  gdi_pixman::GdiContext context_{windows_};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<PixmanBackend>(); }

}  // namespace gdi_contract
