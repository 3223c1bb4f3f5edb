/*
 * Drives a sprite layer through its frame cycle: MakeLayer, AddSprite for each sprite, then
 * CommitLayer. The steps share their state through the form's Tag, a text of region handle and
 * mode such as "0,1", where handle 0 means that no region is being gathered. AddSprite grows the
 * union named in the Tag and, in the picture and solid modes, draws into the work picture;
 * CommitLayer hands the union to the window and sets the handle back to 0. The failure cases count
 * live regions to check who owns the union.
 */
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "region_helpers.h"
#include "rgn/layer_tag.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/picture_box.h"

namespace {

using testing_support::BoxOf;
using testing_support::PixelCount;
using testing_support::ProgramTest;
using testing_support::RectsOf;

class SpriteLayer : public ProgramTest {
 protected:
  rgn::RegionKit& Kit() { return State().regionKit; }
  gdi::HRGN TagRegion() { return rgn::ReadLayerTag(layer.Tag()).region; }
  // Pixels are stored row by row as 0xRRGGBB. The coordinates are not checked, so they must lie
  // within the picture.
  std::uint32_t WorkPixel(int x, int y) {
    int w = 0, h = 0;
    const std::uint32_t* pixels = gdi::SurfacePixels(layer.Control("WorkPicture").hdc(), &w, &h);
    return pixels[y * w + x];
  }

  toolkit::Form layer{State().app, "frmLayer"};
};

// Sizes are in twips, 15 to a pixel: 28800 by 15600 is 1920 by 1040 pixels. Left is minus the full
// width, so the work picture can stay visible while nothing of it shows in the layer.
TEST_F(SpriteLayer, InitMakesAFullWidthLayerWithAnOffscreenWorkPicture) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  EXPECT_EQ(layer.Tag(), "0,1");
  EXPECT_FLOAT_EQ(layer.Left(), 0);
  EXPECT_FLOAT_EQ(layer.Top(), 0);
  EXPECT_FLOAT_EQ(layer.Width(), 28800);
  EXPECT_FLOAT_EQ(layer.Height(), 15600);
  EXPECT_TRUE(layer.AutoRedraw());
  EXPECT_FALSE(layer.Visible());
  auto& work = layer.Control("WorkPicture");
  EXPECT_FLOAT_EQ(work.Width(), 28800);
  EXPECT_FLOAT_EQ(work.Height(), 15600);
  EXPECT_FLOAT_EQ(work.Left(), -28800);
  EXPECT_FLOAT_EQ(work.Top(), 0);
  EXPECT_EQ(work.BorderStyle(), 0);
  EXPECT_EQ(work.Appearance(), 0);
  EXPECT_TRUE(work.AutoRedraw());
  EXPECT_TRUE(work.Visible());
  EXPECT_EQ(&work.Container(), &layer);
  EXPECT_EQ(work.BackColor(), 0u);
  EXPECT_EQ(WorkPixel(500, 500), 0u);
  EXPECT_TRUE(Kit().Tables().shapesLoaded);
}

TEST_F(SpriteLayer, ASecondInitReusesTheWorkPictureAndResetsTheTag) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  auto* work = &layer.Control("WorkPicture");
  Kit().AddSprite(0, layer, 0, 0);
  Kit().MakeLayer(layer, rgn::LayerMode::kSolidSprites);
  EXPECT_EQ(layer.Tag(), "0,2");
  EXPECT_EQ(&layer.Control("WorkPicture"), work);
  EXPECT_EQ(WorkPixel(1, 1), 0u);  // cleared black again
}

TEST_F(SpriteLayer, SpritesGatherIntoOneRegionCommittedAtOnce) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  // In pixels the sprites stand at (0, 0), (10, 0) and (20, 10). Each has 4 pixels, in column 1 of
  // its own picture, so the union has 12 and its box runs from 1 to 20 + 2 = 22 across, the right
  // edge excluded.
  std::vector<gdi::HRGN> handles;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {150.0, 0.0}, {300.0, 150.0}}) {
    Kit().AddSprite(0, layer, x, y);
    handles.push_back(TagRegion());
    EXPECT_EQ(layer.Tag(), std::to_string(static_cast<int>(handles.back())) + ",1");
  }
  // Adding a sprite makes a new union and frees the one before it, so a handle kept from an
  // earlier step is dead.
  EXPECT_EQ(gdi_pixman::RegionOf(handles[0]), nullptr);
  EXPECT_EQ(gdi_pixman::RegionOf(handles[1]), nullptr);
  EXPECT_EQ(PixelCount(RectsOf(handles[2])), 12);
  EXPECT_EQ(BoxOf(handles[2]), (gdi::RECT{1, 1, 22, 16}));

  Kit().CommitLayer(layer);
  EXPECT_EQ(layer.Tag(), "0,1");
  EXPECT_EQ(PixelCount(*WindowOf(layer).region), 12);
  // The frame was copied within the box: the third sprite's white top and silver foot.
  int w = 0, h = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(layer.hdc(), &w, &h);
  EXPECT_EQ(pixels[11 * w + 21], 0xFFFFFFu);
  EXPECT_EQ(pixels[15 * w + 21], 0xC0C0C0u);
}

// Event handlers can therefore run inside CommitLayer, before its caller gets control back.
TEST_F(SpriteLayer, ACommitHandlesTheInputWaitingBeforeItReturns) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  Kit().AddSprite(0, layer, 0, 0);
  desktop.PostPress(700, 500, platform::kLeftButton);  // where no window is
  Kit().CommitLayer(layer);
  EXPECT_EQ(desktop.DesktopPresses(), 1);
}

TEST_F(SpriteLayer, PictureModeClearsTheWorkPictureOnlyAtAFramesFirstSprite) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  Kit().AddSprite(0, layer, 0, 0);
  Kit().AddSprite(0, layer, 150, 0);
  EXPECT_EQ(WorkPixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(WorkPixel(11, 1), 0xFFFFFFu);
  Kit().CommitLayer(layer);
  Kit().AddSprite(0, layer, 150, 0);  // a new frame
  EXPECT_EQ(WorkPixel(1, 1), 0u);
  EXPECT_EQ(WorkPixel(11, 1), 0xFFFFFFu);
}

// Colours go in with red in the low byte and are read back as 0xRRGGBB: 0x00FF0000 reads as
// 0x0000FF, and 255 as 0xFF0000.
TEST_F(SpriteLayer, SolidModeFillsWithTheColourOrTheBackground) {
  layer.SetBackColor(0x00FF0000);  // blue
  Kit().MakeLayer(layer, rgn::LayerMode::kSolidSprites);
  Kit().AddSprite(0, layer, 0, 0);
  EXPECT_EQ(WorkPixel(1, 1), 0x0000FFu);
  Kit().AddSprite(0, layer, 150, 0, 255);  // pure red
  EXPECT_EQ(WorkPixel(11, 1), 0xFF0000u);
  EXPECT_NE(TagRegion(), gdi::kNoRegion);
  EXPECT_EQ(rgn::LayerTagRest(layer.Tag()), "2");
  Kit().CommitLayer(layer);
  EXPECT_EQ(layer.Tag(), "0,2");
  EXPECT_EQ(gdi::CountLiveObjects().brushes, 0);
}

TEST_F(SpriteLayer, OtherModesChangeOnlyTheRegion) {
  Kit().MakeLayer(layer, rgn::LayerMode::kShapeOnly);
  Kit().AddSprite(0, layer, 0, 0);
  EXPECT_EQ(layer.Control("WorkPicture").ExistingDC(), gdi::kNoDC);
  Kit().CommitLayer(layer);
  EXPECT_EQ(PixelCount(*WindowOf(layer).region), 4);
  EXPECT_EQ(layer.Control("WorkPicture").ExistingDC(), gdi::kNoDC);
}

// A handle is written as a signed 32-bit number, so -0x7FF0FFEE becomes -2146500590 and must keep
// its sign on reading. Text that is no number reads as 0, and of "3abc" only the leading 3 counts.
TEST_F(SpriteLayer, TagHandlesSurviveTheirSignedDecimalText) {
  for (std::intptr_t value : {std::intptr_t{1}, std::intptr_t{0x7FFFFFFF},
                              static_cast<std::intptr_t>(std::int32_t{-0x7FF0FFEE})}) {
    const auto tag = rgn::WriteLayerTag(gdi::HRGN{value}, "1");
    EXPECT_EQ(static_cast<std::intptr_t>(rgn::ReadLayerTag(tag).region), value) << tag;
  }
  EXPECT_EQ(rgn::ReadLayerTag("x,y").mode, 0);
  EXPECT_EQ(rgn::ReadLayerTag("x,y").region, gdi::kNoRegion);
  EXPECT_EQ(rgn::ReadLayerTag("12,3abc").mode, 3);
}

// The window refused the region, so it still belongs to the kit, which has to free it.
TEST_F(SpriteLayer, ACommitWhoseShapeChangeFailsFreesTheUnion) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  Kit().AddSprite(0, layer, 0, 0);
  desktop.Gdi().FailWindowRegionChanges(1);
  Kit().CommitLayer(layer);
  EXPECT_EQ(layer.Tag(), "0,1");
  EXPECT_FALSE(WindowOf(layer).region.has_value());
  EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
}

// CommitLayer gives the region to the window before it fails on the work picture, so the throw
// comes after the change of owner.
TEST_F(SpriteLayer, ACommitThatFailsOnceTheWindowOwnsTheUnionLeavesItOutOfTheTag) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  Kit().AddSprite(0, layer, 0, 0);
  layer.Unload();  // the work picture goes with the window
  layer.Load();
  EXPECT_THROW(Kit().CommitLayer(layer), toolkit::RuntimeError);
  // The window took the union; a Tag still naming it would hand it to the next frame.
  EXPECT_EQ(layer.Tag(), "0,1");
  EXPECT_EQ(PixelCount(*WindowOf(layer).region), 4);
  EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
}

TEST_F(SpriteLayer, ALayerThatLostItsWorkPictureKeepsItsRegionInTheTag) {
  Kit().MakeLayer(layer, rgn::LayerMode::kPictureSprites);
  Kit().AddSprite(0, layer, 0, 0);
  layer.Unload();  // the picture box goes with the window
  layer.Load();
  // The second sprite's union is already in the Tag when the call fails: 2 sprites of 4 pixels are
  // 8. Had the old handle been left there, it would name a freed region.
  EXPECT_THROW(Kit().AddSprite(0, layer, 150, 0), toolkit::RuntimeError);
  // The union is the Tag's: valid, and the only region alive.
  ASSERT_NE(gdi_pixman::RegionOf(TagRegion()), nullptr);
  EXPECT_EQ(PixelCount(RectsOf(TagRegion())), 8);
  EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
}

}  // namespace
