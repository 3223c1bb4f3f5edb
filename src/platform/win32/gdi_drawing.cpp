// Brushes, clipping, fills and block transfers of gdi.h over the real GDI.
#include "gdi_win32.h"

namespace gdi {

// GDI clips to a copy, so the caller still owns the region and may delete it afterwards.
int SelectClipRgn(HDC dc, HRGN region) {
  return ::SelectClipRgn(gdi_win32::Native(dc), gdi_win32::Native(region));
}

// Without a context no brush is made, so each one created here is entered in the context's books.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  gdi_win32::GdiContext* context = gdi_win32::GdiContext::Current();
  if (brush == nullptr || context == nullptr) return HBRUSH{0};
  const ::LOGBRUSH native{brush->lbStyle, brush->lbColor, brush->lbHatch};
  const ::HBRUSH created = ::CreateBrushIndirect(&native);
  if (created != nullptr) context->BrushCreated(created);
  return gdi_win32::Ours(created);
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  using gdi_win32::Native;
  ::RECT box{0, 0, 0, 0};
  ::GetRgnBox(Native(region), &box);
  // FillSurface with an unchanged colour repaints only the drawn box, so a fill left unmarked
  // would survive it.
  gdi_win32::MarkDrawn(dc, box);
  return ::FillRgn(Native(dc), Native(region), Native(brush));
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, std::uint32_t rop) {
  using gdi_win32::Native;
  // A 30 x 40 block at (10, 20) marks {10, 20, 40, 60}, which MarkDrawn cuts to the surface.
  gdi_win32::MarkDrawn(destination, {x, y, x + width, y + height});
  return ::BitBlt(Native(destination), x, y, width, height, Native(source), sourceX, sourceY,
                  rop);
}

BOOL DeleteObject(HBRUSH brush) {
  const ::HBRUSH native = gdi_win32::Native(brush);
  const BOOL deleted = ::DeleteObject(native);
  // Struck off only once GDI agrees: after a failed delete the brush still counts as alive.
  if (deleted && gdi_win32::GdiContext::Current() != nullptr)
    gdi_win32::GdiContext::Current()->BrushDeleted(native);
  return deleted;
}

}  // namespace gdi
