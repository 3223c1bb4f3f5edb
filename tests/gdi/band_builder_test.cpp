// The band builder against pixman itself: the same rectangles, in the same order, as
// pixman_region32_init_rects gives for the same boxes, and a region that pixman accepts
// and can go on combining.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi_pixman/band_builder.h"
#include "platform/gdi_pixman/region.h"
#include "shared/rect_lists.h"

namespace gdi_test {
namespace {

using gdi_pixman::BandBuilder;
using gdi_pixman::Region;

// pixman's region from the boxes, for comparison.
struct PixmanRegion {
  explicit PixmanRegion(const std::vector<pixman_box32_t>& boxes) {
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
  }
  ~PixmanRegion() { pixman_region32_fini(&region); }
  pixman_region32_t region;
};

std::string Describe(const pixman_region32_t* region) {
  std::string text;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*region)) {
    text += "(" + std::to_string(box.x1) + "," + std::to_string(box.y1) + " " +
            std::to_string(box.x2) + "," + std::to_string(box.y2) + ")";
  }
  return text.empty() ? "empty" : text;
}

// Builds into `built` and compares it with pixman's region rectangle for rectangle.
::testing::AssertionResult BuildsAsPixman(BandBuilder& builder, Region& built,
                                          const std::vector<pixman_box32_t>& boxes) {
  if (!built.SetBanded(builder.Bands(boxes)))
    return ::testing::AssertionFailure() << "no storage";
  const PixmanRegion expected(boxes);
  if (!pixman_region32_selfcheck(built.get()))
    return ::testing::AssertionFailure() << "malformed: " << Describe(built.get());
  // Equal compares the extents and each rectangle in order, not only the pixels.
  if (!pixman_region32_equal(built.get(), &expected.region)) {
    return ::testing::AssertionFailure() << "built " << Describe(built.get()) << "\n pixman "
                                         << Describe(&expected.region);
  }
  return ::testing::AssertionSuccess();
}

std::vector<pixman_box32_t> NonEmptyBoxes(const std::vector<gdi::RECT>& rects) {
  std::vector<pixman_box32_t> boxes;
  for (gdi::RECT r : rects) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left < r.right && r.top < r.bottom) boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  return boxes;
}

class BandBuilderTest : public ::testing::TestWithParam<rect_list_cases::RectList> {};

TEST_P(BandBuilderTest, GivesPixmansRectangles) {
  BandBuilder builder;
  Region built;
  EXPECT_TRUE(BuildsAsPixman(builder, built, NonEmptyBoxes(GetParam().rects)));
}

INSTANTIATE_TEST_SUITE_P(Table, BandBuilderTest, ::testing::ValuesIn(rect_list_cases::kRectLists),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST(BandBuilder, GivesPixmansRectanglesForTheShapesThatJoinBands) {
  const std::vector<std::pair<const char*, std::vector<pixman_box32_t>>> cases = {
      {"a column of squares becomes one box", {{3, 0, 4, 1}, {3, 1, 4, 2}, {3, 2, 4, 3}}},
      {"a gap between squares keeps two bands", {{3, 0, 4, 1}, {3, 2, 4, 3}}},
      {"same rows, different spans", {{0, 0, 2, 1}, {0, 1, 3, 2}}},
      {"a tall box beside short ones", {{0, 0, 1, 9}, {5, 2, 6, 3}, {5, 5, 6, 6}}},
      {"a box inside another", {{0, 0, 10, 10}, {2, 2, 4, 4}}},
      {"a cross", {{4, 0, 6, 10}, {0, 4, 10, 6}}},
      {"spans touching end to start", {{0, 0, 2, 2}, {2, 0, 4, 2}, {4, 1, 6, 3}}},
      {"bands rejoin below a notch", {{0, 0, 4, 1}, {0, 1, 2, 2}, {0, 2, 4, 3}, {0, 3, 4, 4}}},
      {"spans across the words of a row", {{0, 0, 64, 1}, {64, 0, 130, 1}, {63, 1, 65, 2},
                                           {127, 1, 128, 3}, {200, 2, 256, 3}}},
      {"a row mask just too wide", {{0, 0, 1, 1}, {256, 0, 257, 1}}},
      {"the edges of the coordinates", {{INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MIN + 1},
                                        {INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX},
                                        {-5, INT32_MIN, 5, INT32_MAX}}},
  };
  BandBuilder builder;
  Region built;  // one region throughout, as a recycled one is filled again
  for (const auto& [name, boxes] : cases) EXPECT_TRUE(BuildsAsPixman(builder, built, boxes)) << name;
}

// Many random sets: small coordinate ranges, so that boxes overlap, touch and stack; ranges
// about the widths where the row masks take another word or give way to the sweep; narrow
// sets of tall boxes, some too many rows for the masks; and wide ones, which the sweep sorts
// by comparison instead of by row.
TEST(BandBuilder, GivesPixmansRectanglesForRandomBoxes) {
  std::mt19937 random(2026);
  BandBuilder builder;
  Region built;
  for (int set = 0; set < 5000; ++set) {
    const int across[] = {1 << 20, 4 + set % 40, 20 + set % 120, 400 + set % 200, 30};
    const int down[] = {1 << 20, 4 + set % 40, 20 + set % 120, 400 + set % 200, 2000};
    const int xSpread = across[set % 5], ySpread = down[set % 5];
    const int count = static_cast<int>(random() % 160);
    std::uniform_int_distribution<int> left(-xSpread, xSpread), top(-ySpread, ySpread);
    std::uniform_int_distribution<int> width(1, set % 2 ? 2 : xSpread / 2 + 1);
    std::uniform_int_distribution<int> height(1, set % 2 ? 2 : ySpread / 2 + 1);
    std::vector<pixman_box32_t> boxes;
    for (int i = 0; i < count; ++i) {
      const int x = left(random), y = top(random);
      boxes.push_back({x, y, x + width(random), y + height(random)});
    }
    ASSERT_TRUE(BuildsAsPixman(builder, built, boxes)) << "set " << set;
  }
}

TEST(BandBuilder, ARegionFilledAgainKeepsItsStorage) {
  BandBuilder builder;
  Region region;
  const std::vector<pixman_box32_t> many = {{0, 0, 1, 1}, {2, 0, 3, 1}, {0, 2, 1, 3}, {4, 4, 5, 5}};
  ASSERT_TRUE(region.SetBanded(builder.Bands(many)));
  const pixman_region32_data_t* storage = region.get()->data;
  // Emptied, made a single box, then filled again: the same storage every time.
  region.Clear();
  region.SetBox({0, 0, 3, 3});
  ASSERT_TRUE(region.SetBanded(builder.Bands(many)));
  EXPECT_EQ(region.get()->data, storage);
  // pixman can still combine with it and free it.
  pixman_region32_t joined;
  pixman_region32_init(&joined);
  EXPECT_TRUE(pixman_region32_union_rect(region.get(), region.get(), 10, 10, 2, 2));
  EXPECT_TRUE(pixman_region32_copy(&joined, region.get()));
  EXPECT_EQ(pixman_region32_n_rects(&joined), 5);
  pixman_region32_fini(&joined);
}

}  // namespace
}  // namespace gdi_test
