/*
 * Builds regions from the stored rectangles and uses them to size, shape and paint a form.
 * MakeWindow fills the shape tables, then runs the steps its mode bits select; the separate steps
 * do not fill the tables and rely on that having been done. A region belongs to the caller of
 * ShapeRegion until a window accepts it.
 */
#include "rgn/region_kit.h"

#include "rgn/paint_clipped.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/form.h"
#include "toolkit/screen.h"

namespace rgn {
namespace {

constexpr gdi::XFORM kIdentity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

}  // namespace

RegionKit::RegionKit(toolkit::App& app) : app_(app), pictures_(app) {}

void RegionKit::EnsureShapesLoaded() {
  if (tables_.shapesLoaded) return;
  FillShapeTables(tables_);
  tables_.shapesLoaded = true;
}

RegionKit::PixelOffset RegionKit::PixelOffsetOf(double x, double y) {
  auto& screen = app_.Screen();
  return {toolkit::Screen::TwipsToPixelOffset(x, screen.TwipsPerPixelX()),
          toolkit::Screen::TwipsToPixelOffset(y, screen.TwipsPerPixelY())};
}

// The caller owns the returned region. The stored rectangles are in pixels and the position in
// twips, so the region is created at the origin and then moved by the converted offset.
gdi::HRGN RegionKit::ShapeRegion(int shape, double x, double y) {
  const ShapeBytes bytes = LookUpShape(tables_, shape);
  const PixelOffset offset = PixelOffsetOf(x, y);
  const gdi::HRGN region = gdi::ExtCreateRegion(&kIdentity, bytes.count, bytes.data);
  if (region == gdi::kNoRegion) toolkit::ReportAndEnd(app_, kRegionDataFailure);
  if (x != 0 || y != 0) gdi::OffsetRgn(region, offset.x, offset.y);
  return region;
}

// Takes over `previous` and deletes it after the union, so the caller must go on with the returned
// handle only. With no previous region the result is the shape alone.
gdi::HRGN RegionKit::JoinShape(gdi::HRGN previous, int shape, double x, double y) {
  const gdi::HRGN region = ShapeRegion(shape, x, y);
  if (previous != gdi::kNoRegion) {
    gdi::CombineRgn(region, previous, region, gdi::RGN_OR);
    gdi::DeleteObject(previous);
  }
  return region;
}

void RegionKit::ShapeWindow(int shape, toolkit::Form& form, double x, double y,
                            bool keepCurrent) {
  const gdi::HRGN region = ShapeRegion(shape, x, y);
  if (keepCurrent) {
    // GetWindowRgn copies into a region that must already exist; this copy is ours to delete.
    const gdi::HRGN current = gdi::CreateRectRgn(0, 0, 0, 0);
    gdi::GetWindowRgn(form.hwnd(), current);
    gdi::CombineRgn(region, region, current, gdi::RGN_OR);
    gdi::DeleteObject(current);
  }
  // On success the system owns the region, so it may be deleted only when the call fails.
  if (gdi::SetWindowRgn(form.hwnd(), region, 1) == 0) {
    gdi::DeleteObject(region);
    toolkit::ReportAndEnd(app_, kWindowShapeFailure);
  }
}

void RegionKit::PaintWindow(int shape, toolkit::Form& form, double x, double y) {
  PaintClipped(form, shape, x, y);
}

void RegionKit::FitToPicture(int shape, toolkit::Form& form) {
  // The pictures' sizes at 15 twips per pixel, deliberately not scaled for other factors.
  switch (shape) {
    // 105 / 15 = 7 rows and 45 / 15 = 3 columns; for the mound, 165 / 15 = 11 and 4545 / 15 = 303.
    case kRocketShape:
      form.SetHeight(105);
      form.SetWidth(45);
      break;
    case kMoundShape:
      form.SetHeight(165);
      form.SetWidth(4545);
      break;
    default:
      break;
  }
}

void RegionKit::MakeWindow(int shape, toolkit::Form& form, int modeBits, double x, double y,
                           bool keepCurrent) {
  EnsureShapesLoaded();
  if (!form.AutoRedraw()) form.SetAutoRedraw(true);
  if (modeBits & kFitPicture) FitToPicture(shape, form);
  if (modeBits & kShapeWindow) ShapeWindow(shape, form, x, y, keepCurrent);
  // Clearing comes before painting, or it would wipe the new picture. It happens whatever the mode
  // bits are.
  form.Clear();
  if (modeBits & kPaintPicture) PaintWindow(shape, form, x, y);
}

void RegionKit::MakePictureWindow(int shape, toolkit::Form& form, bool paint) {
  MakeWindow(shape, form, paint ? kFitPicture | kShapeWindow | kPaintPicture
                                   : kFitPicture | kShapeWindow,
                0, 0, false);
}

}  // namespace rgn
