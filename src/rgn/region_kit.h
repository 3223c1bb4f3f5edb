// The region kit: regions built from stored shapes, shaped and painted windows, and the
// sprite layer that gathers many sprites into one window shape per frame.
#pragma once

#include <optional>

#include "platform/gdi.h"
#include "rgn/picture_store.h"
#include "rgn/shape_tables.h"

namespace toolkit {
class App;
class Form;
class PictureBox;
}  // namespace toolkit

namespace rgn {

inline constexpr const char* kRegionDataFailure = "It failed in reading of region data.";
inline constexpr const char* kWindowShapeFailure = "It failed in plastic surgery of a window.";

enum MakeWindowMode : int { kFitPicture = 1, kShapeWindow = 2, kPaintPicture = 4 };

class RegionKit {
 public:
  explicit RegionKit(toolkit::App& app);

  ShapeTables& Tables() { return tables_; }
  PictureStore& Pictures() { return pictures_; }

  // Stored shapes and shaped windows. Positions are twips from the form's top-left.
  gdi::HRGN RGNCreate(int shape, double x, double y);
  gdi::HRGN RGNJoin(gdi::HRGN previous, int shape, double x, double y);
  void RGNShapeWindow(int shape, toolkit::Form& form, double x, double y, bool keepCurrent);
  void RGNPaintWindow(int shape, toolkit::Form& form, double x, double y);
  void RGNFitPicture(int shape, toolkit::Form& form);
  void RGNMakeWindow(int shape, toolkit::Form& form, int modeBits, double x, double y,
                     bool keepCurrent);
  void RGNPictureWindow(int shape, toolkit::Form& form, bool paint);

  // The sprite layer; its state lives in the form's Tag and its WorkPicture.
  void RGNLayerInit(toolkit::Form& form, int mode);
  void RGNLayerAdd(int shape, toolkit::Form& form, double x, double y,
                   std::optional<gdi::COLORREF> colour = std::nullopt);
  void RGNPaintWork(int shape, toolkit::Form& form, double x, double y);
  void RGNLayerShow(toolkit::Form& form);

 private:
  struct PixelOffset {
    int x, y;
  };
  void EnsureShapesLoaded();
  PixelOffset PixelOffsetOf(double x, double y);
  toolkit::PictureBox& WorkPicture(toolkit::Form& form);
  // The shape's picture at (x, y) on a form or picture box, clipped to the shape.
  template <typename Surface>
  void PaintClipped(Surface& target, int shape, double x, double y);

  toolkit::App& app_;
  ShapeTables tables_;
  PictureStore pictures_;
};

}  // namespace rgn
