// Rectangle regions, CombineRgn in every mode and aliasing, OffsetRgn and GetRgnBox.
#include <ostream>
#include <string>
#include <vector>

#include "gdi_contract/gdi_contract.h"

namespace gdi_contract {
namespace {

using namespace gdi;

class RegionContract : public ContractTest {};

// `corners` go in as written, in any order; `type` and `box` are what GetRgnBox must report.
struct RectCase {
  RECT corners;
  int type;
  Box box;
};

TEST_F(RegionContract, RectRegionsNormaliseCornersAndReportTheirBox) {
  // Corners may be swapped on both axes or on one: (30, 20, 10, 40) has only left and right
  // exchanged. A rectangle without width or height still gives a region, an empty one whose box is
  // all zeros rather than its corners.
  const RectCase cases[] = {
      {{10, 20, 30, 40}, SIMPLEREGION, {10, 20, 30, 40}},
      {{30, 40, 10, 20}, SIMPLEREGION, {10, 20, 30, 40}},
      {{30, 20, 10, 40}, SIMPLEREGION, {10, 20, 30, 40}},
      {{-5, -6, -1, -2}, SIMPLEREGION, {-5, -6, -1, -2}},
      {{5, 5, 5, 9}, NULLREGION, {0, 0, 0, 0}},
      {{3, 8, 9, 8}, NULLREGION, {0, 0, 0, 0}},
      {{0, 0, 0, 0}, NULLREGION, {0, 0, 0, 0}},
  };
  for (const RectCase& c : cases) {
    const RECT& r = c.corners;
    SCOPED_TRACE(::testing::Message()
                 << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    // Both ways of creating a region must agree. The list makes both before the body runs, and
    // each pass frees its own.
    for (HRGN region :
         {CreateRectRgn(r.left, r.top, r.right, r.bottom), CreateRectRgnIndirect(&r)}) {
      ASSERT_NE(region, kNoRegion);
      // Filled with 99 so that the zeros of an empty region must have been written by GetRgnBox.
      RECT box{99, 99, 99, 99};
      EXPECT_EQ(GetRgnBox(region, &box), c.type);
      EXPECT_EQ(AsBox(box), c.box);
      EXPECT_TRUE(DeleteObject(region));
    }
  }
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), kNoRegion);
}

TEST_F(RegionContract, BoxOfComplexAndEmptiedRegions) {
  const HRGN a = CreateRectRgn(0, 0, 2, 2);
  const HRGN b = CreateRectRgn(10, 5, 12, 9);
  RECT box{};
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(GetRgnBox(a, &box), COMPLEXREGION);
  // The box spans both squares and the gap between them: left and top come from the first, right
  // and bottom from the second.
  EXPECT_EQ(AsBox(box), (Box{0, 0, 12, 9}));

  // Emptied by an operation, not created empty: the box must still read all zeros.
  EXPECT_EQ(CombineRgn(a, a, a, RGN_DIFF), NULLREGION);
  // Values other than zero, so a call that leaves the box alone is caught.
  box = {1, 2, 3, 4};
  EXPECT_EQ(GetRgnBox(a, &box), NULLREGION);
  EXPECT_EQ(AsBox(box), (Box{0, 0, 0, 0}));
  DeleteObject(a);
  DeleteObject(b);
}

// Says which source, if either, is also the destination.
enum class Alias { kNone, kFirst, kSecond };

// `type` is what CombineRgn must return and `expected` what the destination must then cover.
struct CombineCase {
  const char* name;
  int mode;
  Alias alias;
  int type;
  std::vector<RECT> expected;
};

// Cases print as their names (their padding bytes are not initialised).
void PrintTo(const CombineCase& c, std::ostream* out) { *out << c.name; }

class CombineContract : public ContractTest, public ::testing::WithParamInterface<CombineCase> {};

// first = (0, 0, 10, 10), second = (5, 0, 15, 10).
const CombineCase kCombineCases[] = {
    {"And", RGN_AND, Alias::kNone, SIMPLEREGION, {{5, 0, 10, 10}}},
    {"AndIntoFirst", RGN_AND, Alias::kFirst, SIMPLEREGION, {{5, 0, 10, 10}}},
    {"AndIntoSecond", RGN_AND, Alias::kSecond, SIMPLEREGION, {{5, 0, 10, 10}}},
    {"Or", RGN_OR, Alias::kNone, SIMPLEREGION, {{0, 0, 15, 10}}},
    {"OrIntoFirst", RGN_OR, Alias::kFirst, SIMPLEREGION, {{0, 0, 15, 10}}},
    {"OrIntoSecond", RGN_OR, Alias::kSecond, SIMPLEREGION, {{0, 0, 15, 10}}},
    {"Xor", RGN_XOR, Alias::kNone, COMPLEXREGION, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
    {"XorIntoFirst", RGN_XOR, Alias::kFirst, COMPLEXREGION, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
    {"XorIntoSecond", RGN_XOR, Alias::kSecond, COMPLEXREGION, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
    {"Diff", RGN_DIFF, Alias::kNone, SIMPLEREGION, {{0, 0, 5, 10}}},
    {"DiffIntoFirst", RGN_DIFF, Alias::kFirst, SIMPLEREGION, {{0, 0, 5, 10}}},
    {"DiffIntoSecond", RGN_DIFF, Alias::kSecond, SIMPLEREGION, {{0, 0, 5, 10}}},
    {"Copy", RGN_COPY, Alias::kNone, SIMPLEREGION, {{0, 0, 10, 10}}},
    {"CopyIntoFirst", RGN_COPY, Alias::kFirst, SIMPLEREGION, {{0, 0, 10, 10}}},
    {"CopyIntoSecond", RGN_COPY, Alias::kSecond, SIMPLEREGION, {{0, 0, 10, 10}}},
};

TEST_P(CombineContract, GivesTheModesResultWhereverTheDestinationIs) {
  const CombineCase& c = GetParam();
  const HRGN first = CreateRectRgn(0, 0, 10, 10);
  const HRGN second = CreateRectRgn(5, 0, 15, 10);
  // Starts out with a pixel far from both sources, so a result added to the old contents instead
  // of replacing them would show.
  const HRGN separate = CreateRectRgn(100, 100, 101, 101);
  const HRGN destination = c.alias == Alias::kFirst    ? first
                           : c.alias == Alias::kSecond ? second
                                                       : separate;
  // For "XorIntoFirst" the shared strip from x = 5 to 10 drops out, leaving 0 to 5 and 10 to 15.
  // Writing the destination before both sources are read would spoil the aliased cases.
  EXPECT_EQ(CombineRgn(destination, first, second, c.mode), c.type);
  EXPECT_TRUE(Covers(destination, c.expected));
  // A source that is also the destination now holds the result, so only sources that were not
  // written to must be unchanged. With Alias::kNone both are checked.
  if (c.alias != Alias::kFirst) {
    EXPECT_TRUE(Covers(first, {{0, 0, 10, 10}}));
  }
  if (c.alias != Alias::kSecond) {
    EXPECT_TRUE(Covers(second, {{5, 0, 15, 10}}));
  }
  // The three handles are distinct whatever the alias, so each is freed exactly once.
  for (HRGN region : {first, second, separate}) EXPECT_TRUE(DeleteObject(region));
}

INSTANTIATE_TEST_SUITE_P(Modes, CombineContract, ::testing::ValuesIn(kCombineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegionContract, CopyIgnoresTheSecondSourceAndUnknownModesChangeNothing) {
  const HRGN destination = CreateRectRgn(0, 0, 1, 1);
  const HRGN source = CreateRectRgn(2, 2, 6, 6);
  // Copying reads only the first source, so no region is accepted as the second; in the other
  // modes an invalid second source is an error.
  EXPECT_EQ(CombineRgn(destination, source, kNoRegion, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(Covers(destination, {{2, 2, 6, 6}}));
  // The valid modes run from RGN_AND, 1, to RGN_COPY, 5, so 0 and 6 lie just outside them.
  for (int mode : {0, 6, -1}) {
    EXPECT_EQ(CombineRgn(destination, source, source, mode), ERROR);
  }
  EXPECT_TRUE(Covers(destination, {{2, 2, 6, 6}}));
  DeleteObject(destination);
  DeleteObject(source);
}

TEST_F(RegionContract, OffsetMovesEveryRectangleAndReportsTheType) {
  const HRGN region = CreateRectRgn(0, 0, 2, 2);
  const HRGN other = CreateRectRgn(4, 4, 6, 6);
  CombineRgn(region, region, other, RGN_OR);
  // Each rectangle moves by the same amount: (4, 4, 6, 6) becomes (14, 1, 16, 3). The other ends
  // up at negative y, which a region may hold, and nothing is cut off at zero.
  EXPECT_EQ(OffsetRgn(region, 10, -3), COMPLEXREGION);
  EXPECT_TRUE(Covers(region, {{10, -3, 12, -1}, {14, 1, 16, 3}}));
  const HRGN empty = CreateRectRgn(0, 0, 0, 0);
  // Moving an empty region succeeds and leaves its box at zeros, not at (5, 5, 5, 5).
  EXPECT_EQ(OffsetRgn(empty, 5, 5), NULLREGION);
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_EQ(AsBox(box), (Box{0, 0, 0, 0}));
  for (HRGN r : {region, other, empty}) DeleteObject(r);
}

}  // namespace
}  // namespace gdi_contract
