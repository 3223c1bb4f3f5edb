// What the pixman layer adds to a region built from many rectangles at once: injected
// failures that count each rectangle and miss it alone, and the one-at-a-time build it
// falls back to.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "gdi_test_support.h"
#include "platform/gdi_pixman/region.h"
#include "shared/rect_lists.h"

namespace gdi_test {
namespace {

using namespace gdi;
using rect_list_cases::RectList;

class RectsRegionTest : public GdiTest, public ::testing::WithParamInterface<RectList> {};

TEST_P(RectsRegionTest, JoiningEachBoxGivesTheSameRegion) {
  std::vector<pixman_box32_t> boxes;
  for (RECT r : GetParam().rects) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left < r.right && r.top < r.bottom) boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  gdi_pixman::Region atOnce, oneByOne;
  ASSERT_TRUE(atOnce.SetBanded(context.bandBuilder().Bands(boxes)));
  oneByOne.JoinEachBox(boxes);
  EXPECT_TRUE(pixman_region32_equal(atOnce.get(), oneByOne.get()));
}

INSTANTIATE_TEST_SUITE_P(Table, RectsRegionTest, ::testing::ValuesIn(rect_list_cases::kRectLists),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(RectsRegionTest, EachRectangleCountsAsOneCreation) {
  const std::vector<RECT> squares = {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}};
  struct Case {
    int first, count;
    std::vector<RECT> left;  // empty: no region at all
  };
  const Case cases[] = {
      {1, 1, {{2, 0, 3, 1}, {4, 0, 5, 1}}},
      {2, 1, {{0, 0, 1, 1}, {4, 0, 5, 1}}},
      {3, 1, {{0, 0, 1, 1}, {2, 0, 3, 1}}},
      {1, 2, {{4, 0, 5, 1}}},
      {1, 3, {}},
      {4, 1, squares},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "creations " << c.first << " to "
                                      << c.first + c.count - 1 << " fail");
    context.FailRegionCreations(c.first, c.count);
    const HRGN region = CreateRectsRgn(squares.data(), squares.size());
    // The count goes on after the batch: creation 4 is the next one.
    const HRGN next = CreateRectRgn(0, 0, 1, 1);
    context.FailRegionCreations(0, 0);
    EXPECT_EQ(next == kNoRegion, c.first == 4);
    if (c.left.empty()) {
      EXPECT_EQ(region, kNoRegion);
    } else {
      EXPECT_TRUE(Covers(gdi_pixman::RegionOf(region), c.left));
    }
    DeleteObject(region);
    DeleteObject(next);
  }
}

TEST_F(RectsRegionTest, EmptySquaresStillMakeARegion) {
  // Created but empty, unlike a list whose every square failed.
  const std::vector<RECT> empty = {{0, 0, 0, 1}, {3, 3, 3, 3}};
  context.FailRegionCreations(1);
  const HRGN region = CreateRectsRgn(empty.data(), empty.size());
  context.FailRegionCreations(0, 0);
  ASSERT_NE(region, kNoRegion);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  DeleteObject(region);
}

}  // namespace
}  // namespace gdi_test
