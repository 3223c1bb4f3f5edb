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

// What a sprite layer does with each sprite besides adding it to the shape. The number is
// kept in the layer's Tag text.
enum class LayerMode : int {
  kShapeOnly = 0,
  kPictureSprites = 1,  // the sprite's picture is drawn on the work picture
  kSolidSprites = 2,    // the sprite is filled in one colour on the work picture
};

class RegionKit {
 public:
  explicit RegionKit(toolkit::App& app);

  ShapeTables& Tables() { return tables_; }
  PictureStore& Pictures() { return pictures_; }

  // Stored shapes and shaped windows. Positions are twips from the form's top-left.
  gdi::HRGN ShapeRegion(int shape, double x, double y);
  gdi::HRGN JoinShape(gdi::HRGN previous, int shape, double x, double y);
  void ShapeWindow(int shape, toolkit::Form& form, double x, double y, bool keepCurrent);
  void PaintWindow(int shape, toolkit::Form& form, double x, double y);
  void FitToPicture(int shape, toolkit::Form& form);
  void MakeWindow(int shape, toolkit::Form& form, int modeBits, double x, double y,
                  bool keepCurrent);
  void MakePictureWindow(int shape, toolkit::Form& form, bool paint);

  // The sprite layer; its state lives in the form's Tag and its WorkPicture.
  void MakeLayer(toolkit::Form& form, LayerMode mode);
  void AddSprite(int shape, toolkit::Form& form, double x, double y,
                 std::optional<gdi::COLORREF> colour = std::nullopt);
  void PaintOnWorkPicture(int shape, toolkit::Form& form, double x, double y);
  void CommitLayer(toolkit::Form& form);
  // Frees the region of the sprites added since the last commit.
  static void DiscardPendingSprites(toolkit::Form& form);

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
