/*
 * Exercises the kit that turns numbered shapes from its tables into regions, joins them, gives
 * them to windows and paints the matching pictures. The tests fill the tables themselves and do
 * not start the program, so the regions counted are the ones they cause. A region returned to the
 * test is the test's to delete, while one given to a window belongs to that window. Errors take
 * two routes: a number outside the tables raises a RuntimeError the caller can catch, whereas an
 * empty slot or a refused region call shows a message and ends the process.
 */
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "region_helpers.h"
#include "rgn/region_kit.h"
#include "toolkit/errors.h"

namespace {

using testing_support::BoxOf;
using testing_support::PixelCount;
using testing_support::ProgramTest;
using testing_support::RectsOf;

// The kit on a fresh program whose tables have been filled, and a plain form to shape.
class RegionKitTest : public ProgramTest {
 protected:
  // Fills the tables directly and sets the flag that marks them as loaded, since no Start call
  // does it for these tests.
  void SetUp() override {
    rgn::FillShapeTables(Kit().Tables());
    Kit().Tables().shapesLoaded = true;
  }
  rgn::RegionKit& Kit() { return State().regionKit; }

  // As a member of the derived fixture, the form is destroyed before the program and desktop it
  // depends on.
  toolkit::Form form{State().app, "frmTest"};
};

TEST_F(RegionKitTest, StoredShapesBecomeRegions) {
  const gdi::HRGN mound = Kit().ShapeRegion(1, 0, 0);
  EXPECT_EQ(BoxOf(mound), (gdi::RECT{1, 3, 301, 10}));
  EXPECT_EQ(PixelCount(RectsOf(mound)), 1344);
  const gdi::HRGN rocket = Kit().ShapeRegion(0, 0, 0);
  // The box is 1 by 5 pixels but the region has 4, so the rocket's column has a one-pixel gap. The
  // pixel count catches what the box alone would miss.
  EXPECT_EQ(BoxOf(rocket), (gdi::RECT{1, 1, 2, 6}));
  EXPECT_EQ(PixelCount(RectsOf(rocket)), 4);
  gdi::DeleteObject(mound);
  gdi::DeleteObject(rocket);
}

struct OffsetCase {
  double x, y;
  gdi::RECT box;
};

// Names each parameter by its offset in GoogleTest's output.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class RegionOffsets : public RegionKitTest, public ::testing::WithParamInterface<OffsetCase> {};

// Each case shifts the rocket's unshifted box {1, 1, 2, 6} by the offset divided by 15.
TEST_P(RegionOffsets, TwipsBecomePixelsByIntegerDivision) {
  const gdi::HRGN rocket = Kit().ShapeRegion(0, GetParam().x, GetParam().y);
  EXPECT_EQ(BoxOf(rocket), GetParam().box);
  gdi::DeleteObject(rocket);
}

// 30 and 45 twips move the box by 2 and 3 pixels, while 7 moves it by none. Division truncates
// toward zero, so -20 gives -1 and not -2; 44 gives 2 and 22.5 gives 1.
INSTANTIATE_TEST_SUITE_P(At15TwipsPerPixel, RegionOffsets,
                         ::testing::Values(OffsetCase{30, 45, {3, 4, 4, 9}},
                                           OffsetCase{7, 0, {1, 1, 2, 6}},
                                           OffsetCase{-20, 0, {0, 1, 1, 6}},
                                           OffsetCase{44, 22.5, {3, 2, 4, 7}},
                                           OffsetCase{45, 0, {4, 1, 5, 6}}));

TEST_F(RegionKitTest, JoinConsumesThePreviousRegion) {
  const gdi::HRGN alone = Kit().JoinShape(gdi::kNoRegion, 0, 0, 0);
  EXPECT_EQ(PixelCount(RectsOf(alone)), 4);
  // 150 twips are 10 pixels, so the second rocket occupies column 11 and the joined box reaches
  // from 1 to 12.
  const gdi::HRGN joined = Kit().JoinShape(alone, 0, 150, 0);
  EXPECT_EQ(PixelCount(RectsOf(joined)), 8);
  EXPECT_EQ(BoxOf(joined), (gdi::RECT{1, 1, 12, 6}));
  // The handle passed in is dead after the join, and deleting it again returns 0. Callers must
  // keep only the returned handle.
  EXPECT_EQ(gdi_pixman::RegionOf(alone), nullptr);
  EXPECT_EQ(gdi::DeleteObject(alone), 0);
  gdi::DeleteObject(joined);
}

TEST_F(RegionKitTest, ShapeWindowReplacesOrKeepsTheCurrentShape) {
  Kit().ShapeWindow(0, form, 0, 0, true);  // no region yet: the new shape alone
  EXPECT_EQ(PixelCount(*WindowOf(form).region), 4);
  // With true the new shape is added to the window's current one; with false, further down, it
  // replaces it. 45 twips are 3 pixels, which puts the second rocket in column 4.
  Kit().ShapeWindow(0, form, 45, 0, true);
  const auto both = *WindowOf(form).region;
  EXPECT_EQ(PixelCount(both), 8);
  EXPECT_EQ(both.front().left, 1);
  EXPECT_EQ(both.back().right, 5);
  Kit().ShapeWindow(0, form, 45, 0, false);
  EXPECT_EQ(PixelCount(*WindowOf(form).region), 4);
}

TEST_F(RegionKitTest, FitPictureSizesOnlyTheTwoStoredShapes) {
  form.Move(0, 0, 1000, 2000);
  // Slot 2 is empty and 10000 belongs to the second table; neither may change the form's size.
  for (int shape : {2, 10000}) {
    Kit().FitToPicture(shape, form);
    EXPECT_FLOAT_EQ(form.Width(), 1000);
    EXPECT_FLOAT_EQ(form.Height(), 2000);
  }
  Kit().FitToPicture(0, form);
  // 45 by 105 twips are 3 by 7 pixels: the rocket's box with a one-pixel margin on each side.
  EXPECT_FLOAT_EQ(form.Width(), 45);
  EXPECT_FLOAT_EQ(form.Height(), 105);
}

TEST_F(RegionKitTest, MakeWindowDoesWhatItsBitsSay) {
  form.Move(0, 0, 4545, 165);
  // Magenta reads the same whether red or blue comes first, so the form's colour and the surface
  // pixels can be compared directly.
  form.SetBackColor(0x00FF00FF);
  // With no bits set, the call turns on AutoRedraw but leaves the window unshaped.
  Kit().MakeWindow(1, form, 0, 0, 0, false);
  EXPECT_TRUE(form.AutoRedraw());
  EXPECT_FALSE(WindowOf(form).region.has_value());

  // Paint alone: the picture clipped to the shape, the window keeps its (absent) shape.
  Kit().MakeWindow(1, form, rgn::kPaintPicture, 0, 0, false);
  EXPECT_FALSE(WindowOf(form).region.has_value());
  int w = 0, h = 0;
  // Pixels are stored row by row, so the one at (x, y) has index y * w + x.
  const std::uint32_t* pixels = gdi::SurfacePixels(form.hdc(), &w, &h);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0xFF00FFu);               // outside the shape: the background
  EXPECT_EQ(pixels[9 * w + 1], 0x000000u);       // the bottom terrace's outline
  EXPECT_EQ(pixels[8 * w + 150], 0x008000u);     // grass

  // The picture window without paint: shaped, sized, surface left cleared.
  Kit().MakePictureWindow(1, form, false);
  EXPECT_EQ(PixelCount(*WindowOf(form).region), 1344);
  // The pointer and size are fetched again, because the call above may have replaced the surface.
  pixels = gdi::SurfacePixels(form.hdc(), &w, &h);
  EXPECT_EQ(pixels[8 * w + 150], 0xFF00FFu);
}

TEST_F(RegionKitTest, NumbersOutsideBothTablesAreOutOfRange) {
  // These are the numbers just past the ends of the two tables, which run from 0 to 2 and from
  // 10000 to 10007.
  for (int shape : {3, 9999, 10008, -1}) {
    // The exception is caught by hand so that its error number can be checked; returning normally
    // is recorded as a failure.
    try {
      Kit().ShapeRegion(shape, 0, 0);
      ADD_FAILURE() << "shape " << shape;
    } catch (const toolkit::RuntimeError& error) {
      EXPECT_EQ(error.Number(), toolkit::kSubscriptOutOfRange) << shape;
    }
  }
  EXPECT_TRUE(desktop.MessageBoxes().empty());
  EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
}

class EmptySlots : public RegionKitTest, public ::testing::WithParamInterface<int> {};

// These numbers lie within the tables but have no data. The process ends after the message, with
// exit status 0.
TEST_P(EmptySlots, FailToBecomeRegionsAndEndTheProgram) {
  EXPECT_THROW(Kit().ShapeRegion(GetParam(), 0, 0), headless::ProcessEnded);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0],
            (headless::MessageBoxRecord{"Glimmerfall", "It failed in reading of region data."}));
  EXPECT_EQ(desktop.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(UnfilledSlots, EmptySlots,
                         ::testing::Values(2, 10000, 10003, 10007));

TEST_F(RegionKitTest, AFailedRegionCreationIsReported) {
  desktop.Gdi().FailRegionCreations(1);
  EXPECT_THROW(Kit().ShapeRegion(1, 0, 0), headless::ProcessEnded);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "It failed in reading of region data.");
}

TEST_F(RegionKitTest, AFailedWindowShapeIsReportedAndLeaksNothing) {
  // A window takes ownership of a region only when the shape change succeeds. After a refusal the
  // kit still owns the new region and must delete it before ending the program.
  const auto regionsBefore = gdi::CountLiveObjects().regions;
  desktop.Gdi().FailWindowRegionChanges(1);
  EXPECT_THROW(Kit().ShapeWindow(1, form, 0, 0, false), headless::ProcessEnded);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "It failed in plastic surgery of a window.");
  EXPECT_EQ(gdi::CountLiveObjects().regions, regionsBefore);
}

}  // namespace
