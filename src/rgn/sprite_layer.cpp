/*
 * Gathers sprites into one region and shapes a form by it once per frame. MakeLayer comes first:
 * it sets up the Tag and the work picture that the other calls rely on. AddSprite joins each shape
 * to the region named in the Tag and, depending on the mode, draws the sprite on the work picture.
 * CommitLayer gives the region to the window and copies the drawn part onto the form, while
 * DiscardPendingSprites drops the region instead.
 */
#include "rgn/layer_tag.h"
#include "rgn/paint_clipped.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/form.h"
#include "toolkit/picture_box.h"

namespace rgn {
namespace {

constexpr const char* kWorkPicture = "WorkPicture";
constexpr int kPictureSprites = static_cast<int>(LayerMode::kPictureSprites);
constexpr int kSolidSprites = static_cast<int>(LayerMode::kSolidSprites);

}  // namespace

toolkit::PictureBox& RegionKit::WorkPicture(toolkit::Form& form) {
  return form.Control(kWorkPicture);
}

void RegionKit::MakeLayer(toolkit::Form& form, LayerMode mode) {
  EnsureShapesLoaded();
  auto& screen = app_.Screen();
  // Handle 0, then the mode: a solid layer starts as "0,2".
  form.SetTag("0," + std::to_string(static_cast<int>(mode)));
  form.SetLeft(0);
  form.SetTop(0);
  form.SetAutoRedraw(true);
  form.SetWidth(screen.Width());
  form.SetHeight(static_cast<float>(screen.WorkAreaBottom()));
  form.Clear();

  toolkit::PictureBox* work = nullptr;
  try {
    work = &form.AddPictureBox(kWorkPicture);
  } catch (const toolkit::RuntimeError&) {
    // A layer made anew keeps the surface it already has.
    work = &form.Control(kWorkPicture);
  }
  work->SetBorderStyle(0);
  work->SetAutoRedraw(true);
  work->SetWidth(screen.Width());
  work->SetHeight(static_cast<float>(screen.WorkAreaBottom()));
  work->SetLeft(-work->Width());  // left of the client area: never on screen
  work->SetAppearance(0);
  work->SetBackColor(0);
  work->SetVisible(true);
  work->SetContainer(form);
  work->Clear();
}

void RegionKit::AddSprite(int shape, toolkit::Form& form, double x, double y,
                          std::optional<gdi::COLORREF> colour) {
  const LayerTag tag = ReadLayerTag(form.Tag());
  const gdi::HRGN joined = JoinShape(tag.region, shape, x, y);
  // The Tag owns the union from here on, whatever fails while drawing the sprite.
  form.SetTag(WriteLayerTag(joined, std::to_string(tag.mode)));
  if (tag.mode == kPictureSprites) {
    // No region yet means this is the first sprite since the last commit, so the previous frame's
    // picture is wiped once and later sprites add to it.
    if (tag.region == gdi::kNoRegion) WorkPicture(form).Clear();
    PaintOnWorkPicture(shape, form, x, y);
  }
  if (tag.mode == kSolidSprites) {
    const gdi::HDC work = WorkPicture(form).hdc();
    const gdi::LOGBRUSH logBrush{gdi::BS_SOLID, colour.value_or(form.BackColor()), 0};
    const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&logBrush);
    // The joined region covers the earlier sprites too, so the fill needs a region of this shape
    // alone.
    const gdi::HRGN sprite = ShapeRegion(shape, x, y);
    gdi::FillRgn(work, sprite, brush);
    gdi::DeleteObject(brush);
    gdi::DeleteObject(sprite);
  }
}

void RegionKit::PaintOnWorkPicture(int shape, toolkit::Form& form, double x, double y) {
  PaintClipped(WorkPicture(form), shape, x, y);
}

void RegionKit::CommitLayer(toolkit::Form& form) {
  const LayerTag tag = ReadLayerTag(form.Tag());
  gdi::RECT box{0, 0, 0, 0};
  // Read before SetWindowRgn, which takes the region over when it succeeds; the copy below still
  // needs the box.
  gdi::GetRgnBox(tag.region, &box);
  // Whatever the outcome, the layer no longer refers to the region: the window owns it
  // or it is gone. The Tag says so before anything else can fail.
  if (gdi::SetWindowRgn(form.hwnd(), tag.region, 1) == 0) gdi::DeleteObject(tag.region);
  // Only the handle is reset: "1234,1" becomes "0,1", so the next frame keeps its mode.
  form.SetTag(WriteLayerTag(gdi::kNoRegion, LayerTagRest(form.Tag())));
  if (tag.mode == kPictureSprites || tag.mode == kSolidSprites) {
    form.Clear();
    // Source and target share coordinates: a box from (100, 50) to (130, 90) copies 30 by 40
    // pixels to the same place.
    gdi::BitBlt(form.hdc(), box.left, box.top, box.right - box.left, box.bottom - box.top,
                WorkPicture(form).hdc(), box.left, box.top, gdi::SRCCOPY);
  }
  app_.ProcessPendingEvents();
}

void RegionKit::DiscardPendingSprites(toolkit::Form& form) {
  const LayerTag tag = ReadLayerTag(form.Tag());
  if (tag.region == gdi::kNoRegion) return;
  form.SetTag(WriteLayerTag(gdi::kNoRegion, LayerTagRest(form.Tag())));
  gdi::DeleteObject(tag.region);
}

}  // namespace rgn
