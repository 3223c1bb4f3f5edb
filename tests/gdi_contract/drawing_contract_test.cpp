// Surfaces, brushes and the clipped drawing calls. Surfaces are small enough that every
// pixel is compared against an expected picture.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gdi_contract/gdi_contract.h"

namespace gdi_contract {
namespace {

using namespace gdi;

// Expected pictures hold pixels as 0x00RRGGBB, while Brush and FillSurface take a COLORREF,
// 0x00BBGGRR. Red is therefore passed in as 0x0000FF and expected back as 0xFF0000; black is the
// same in both.
constexpr std::uint32_t kBlack = 0x000000;

class DrawingContract : public ContractTest {};

TEST_F(DrawingContract, SurfacesStartBlackWithRowsOfExactlyTheirWidth) {
  const HDC dc = CreateSurface(5, 3);
  ASSERT_NE(dc, kNoDC);
  int width = 0, height = 0;
  ASSERT_NE(SurfacePixels(dc, &width, &height), nullptr);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);
  // Pixels reads width * height values in one run, 5 * 3 = 15 here, so the rows have to follow
  // each other without padding.
  EXPECT_EQ(Pixels(dc), std::vector<std::uint32_t>(15, kBlack));
  DeleteSurface(dc);
  EXPECT_EQ(SurfacePixels(dc, &width, &height), nullptr);
}

TEST_F(DrawingContract, FillSurfaceTurnsTheColourRefIntoAPixelAndIgnoresTheClip) {
  const HDC dc = CreateSurface(3, 2);
  // If FillSurface obeyed this one-pixel clip, five of the six pixels would stay black.
  const HRGN clip = CreateRectRgn(0, 0, 1, 1);
  SelectClipRgn(dc, clip);
  FillSurface(dc, 0x00563412);  // RGB(0x12, 0x34, 0x56)
  EXPECT_EQ(Pixels(dc), std::vector<std::uint32_t>(6, 0x123456));
  FillSurface(dc, 0xFF0000FF);  // the top byte of a COLORREF is no colour
  EXPECT_EQ(Pixels(dc), std::vector<std::uint32_t>(6, 0xFF0000));
  DeleteObject(clip);
  DeleteSurface(dc);
}

TEST_F(DrawingContract, FillingAgainCoversEverythingDrawnSinceTheLastFill) {
  const HDC dc = CreateSurface(40, 30);
  const HDC picture = NumberedSurface(5, 5);
  const HBRUSH brush = Brush(0x0000FF00);
  const HRGN area = CreateRectRgn(30, 20, 38, 28);
  // Red twice (the second fill only needs to cover what was drawn), then blue.
  const std::pair<COLORREF, std::uint32_t> fills[] = {
      {0x000000FF, 0xFF0000}, {0x000000FF, 0xFF0000}, {0x00FF0000, 0x0000FF}};
  for (const auto& [fill, pixel] : fills) {
    // The two blits, the filled region and the dot lie far apart on a 40 x 30 surface. A fill that
    // repaints only a remembered area must have counted every one of them, or numbered, green or
    // grey pixels remain.
    BitBlt(dc, 2, 3, 5, 5, picture, 0, 0, SRCCOPY);
    BitBlt(dc, 20, 1, 5, 5, picture, 0, 0, SRCCOPY);
    FillRgn(dc, area, brush);
    const std::vector<std::uint32_t> dot(1, 0x777777);
    // The two ones are a width and a height, not a position: the dot lands at (0, 0).
    WriteSurfacePixels(dc, 1, 1, dot.data());
    FillSurface(dc, fill);
    EXPECT_EQ(Pixels(dc), std::vector<std::uint32_t>(40 * 30, pixel)) << fill;
  }
  DeleteObject(area);
  DeleteObject(brush);
  DeleteSurface(picture);
  DeleteSurface(dc);
}

TEST_F(DrawingContract, WriteSurfacePixelsCopiesTheOverlap) {
  const HDC dc = CreateSurface(4, 3);
  // Narrower and taller than the surface.
  const auto tall = Picture(2, 5, Numbered);
  // Columns 0 and 1 of the first three rows are written; the last two rows of the source fall
  // below the surface, and columns 2 and 3 stay black.
  WriteSurfacePixels(dc, 2, 5, tall.data());
  EXPECT_EQ(Pixels(dc),
            Picture(4, 3, [](int x, int y) { return x < 2 ? Numbered(x, y) : kBlack; }));
  // Wider and shorter: rows are read with the writer's width.
  FillSurface(dc, 0);
  const auto wide = Picture(6, 2, Numbered);
  // Row 1 starts at index 6 of the source. Stepping by the surface's width of 4 would put
  // Numbered(4, 0) at (0, 1) instead of Numbered(0, 1).
  WriteSurfacePixels(dc, 6, 2, wide.data());
  EXPECT_EQ(Pixels(dc),
            Picture(4, 3, [](int x, int y) { return y < 2 ? Numbered(x, y) : kBlack; }));
  // Stray top bytes are dropped so pixels stay 0x00RRGGBB.
  const std::uint32_t stray[] = {0xAB102030};
  WriteSurfacePixels(dc, 1, 1, stray);
  EXPECT_EQ(Pixels(dc)[0], 0x102030u);
  DeleteSurface(dc);
}

TEST_F(DrawingContract, FillRgnPaintsTheRegionInsideTheClipAndTheSurface) {
  const HDC dc = CreateSurface(10, 10);
  const HBRUSH red = Brush(0x0000FF);
  const HRGN area = CreateRectRgn(-3, -3, 5, 12);  // runs off the surface
  EXPECT_TRUE(FillRgn(dc, area, red));
  EXPECT_EQ(Pixels(dc), Picture(10, 10, [](int x, int) { return x < 5 ? 0xFF0000u : kBlack; }));

  FillSurface(dc, 0);
  const HRGN clip = CreateRectRgn(2, 2, 8, 8);
  const HRGN hole = CreateRectRgn(3, 3, 4, 4);
  // The destination is also the first source. Taking the single pixel (3, 3) out of the square is
  // what makes the clip complex.
  CombineRgn(clip, clip, hole, RGN_DIFF);
  EXPECT_EQ(SelectClipRgn(dc, clip), COMPLEXREGION);
  // The DC holds a copy: the caller still owns its region and may change or free it.
  OffsetRgn(clip, 50, 50);
  EXPECT_TRUE(DeleteObject(clip));
  EXPECT_TRUE(FillRgn(dc, area, red));
  EXPECT_EQ(Pixels(dc), Picture(10, 10, [](int x, int y) {
              // The area ends at x = 5 and the clip spans 2 to 8, so they share columns 2 to 4 and
              // rows 2 to 7, less the hole: 17 pixels.
              const bool drawn = Inside(x, y, {2, 2, 5, 8}) && !(x == 3 && y == 3);
              return drawn ? 0xFF0000u : kBlack;
            }));

  // Region 0 removes the clip.
  EXPECT_EQ(SelectClipRgn(dc, kNoRegion), SIMPLEREGION);
  const HBRUSH green = Brush(0x008000);
  // No wipe is needed first: the earlier red lies wholly within x < 5, which green covers if the
  // clip is really gone. Red left outside the old clip square, or black there, would show that it
  // is not.
  EXPECT_TRUE(FillRgn(dc, area, green));
  EXPECT_EQ(Pixels(dc), Picture(10, 10, [](int x, int) { return x < 5 ? 0x008000u : kBlack; }));

  for (HRGN r : {area, hole}) DeleteObject(r);
  DeleteObject(red);
  DeleteObject(green);
  DeleteSurface(dc);
}

// x and y place the copy on the destination, sourceX and sourceY say where reading starts, and
// both corners may be negative or out of range.
struct BlitCase {
  const char* name;
  int x, y, width, height, sourceX, sourceY;
  RECT clip;  // on the destination; empty means none
};

// Cases print as their names (their padding bytes are not initialised).
void PrintTo(const BlitCase& c, std::ostream* out) { *out << c.name; }

class BlitContract : public ContractTest, public ::testing::WithParamInterface<BlitCase> {};

// Source 4 x 4, destination 6 x 5.
const BlitCase kBlits[] = {
    {"Whole", 1, 1, 4, 4, 0, 0, {}},
    {"PartOfTheSource", 0, 0, 2, 3, 1, 1, {}},
    {"OffTheDestination", 3, 2, 4, 4, 0, 0, {}},
    {"OffTheDestinationTopLeft", -2, -1, 4, 4, 0, 0, {}},
    {"BeyondTheSource", 0, 0, 6, 5, 2, 1, {}},
    {"BeforeTheSource", 0, 0, 6, 5, -2, -1, {}},
    {"Clipped", 0, 0, 4, 4, 0, 0, {1, 2, 3, 6}},
    {"ClippedAndOffTheDestination", 4, 3, 4, 4, 0, 0, {0, 0, 5, 4}},
    {"Nothing", 0, 0, 0, 4, 0, 0, {}},
};

TEST_P(BlitContract, CopiesWhereBothSurfacesAndTheClipAllow) {
  const BlitCase& c = GetParam();
  const HDC source = NumberedSurface(4, 4);
  const HDC destination = CreateSurface(6, 5);
  // A case that leaves its clip as {} has right equal to left, which counts as no clip.
  const bool clipped = c.clip.right > c.clip.left;
  // Created even for unclipped cases, so the cleanup below is the same for each case.
  const HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
  if (clipped) SelectClipRgn(destination, clip);

  // Success is expected even when part or all of the copy falls away, as in "Nothing" with its
  // width of 0.
  EXPECT_TRUE(
      BitBlt(destination, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, SRCCOPY));
  EXPECT_EQ(Pixels(destination), Picture(6, 5, [&](int x, int y) {
              // Maps a destination pixel back to its source. In "BeforeTheSource" x = 0 gives sx =
              // -2, so nothing is copied until x = 2, y = 1, which receives Numbered(0, 0).
              const std::int64_t sx = std::int64_t{x} - c.x + c.sourceX;
              const std::int64_t sy = std::int64_t{y} - c.y + c.sourceY;
              const bool copied = std::int64_t{x} >= c.x && x < std::int64_t{c.x} + c.width &&
                                  y >= c.y && y < c.y + c.height && sx >= 0 && sx < 4 && sy >= 0 &&
                                  sy < 4 && (!clipped || Inside(x, y, c.clip));
              return copied ? Numbered(static_cast<int>(sx), static_cast<int>(sy)) : kBlack;
            }));
  DeleteObject(clip);
  DeleteSurface(source);
  DeleteSurface(destination);
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BlitContract, ::testing::ValuesIn(kBlits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingContract, BlitOntoItselfCopiesAsIfThroughACopy) {
  // The shifts run both ways because no single copying order suits them all. With (1, 1) and a
  // top-down copy, (1, 1) is overwritten before it is read, and (2, 2) would get Numbered(0, 0)
  // instead of Numbered(1, 1).
  for (const auto& [dx, dy] :
       {std::pair{1, 1}, std::pair{-1, -1}, std::pair{2, 0}, std::pair{0, -2}}) {
    SCOPED_TRACE(::testing::Message() << dx << ", " << dy);
    const HDC dc = NumberedSurface(5, 5);
    EXPECT_TRUE(BitBlt(dc, dx, dy, 5, 5, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixels(dc), Picture(5, 5, [&](int x, int y) {
                const int sx = x - dx, sy = y - dy;
                // Pixels whose source lies off the surface keep their old value: a shift of (1, 1)
                // leaves row 0 and column 0 as they were.
                return sx >= 0 && sx < 5 && sy >= 0 && sy < 5 ? Numbered(sx, sy) : Numbered(x, y);
              }));
    DeleteSurface(dc);
  }
}

}  // namespace
}  // namespace gdi_contract
