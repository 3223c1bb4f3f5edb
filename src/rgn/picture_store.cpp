/*
 * Draws the pictures of the two stored shapes in memory, pixel by pixel, and hands them out by
 * shape number. Asking for a picture loads the form, whose load handler builds both; unloading
 * frees them, so a returned reference must not be kept past an unload. Painting clips a picture to
 * its shape's region, so a change to the drawn pixels needs a matching change to the rectangles in
 * the shape tables.
 */
#include "rgn/picture_store.h"

#include <string>

#include "rgn/shape_tables.h"
#include "toolkit/errors.h"

namespace rgn {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kDarkGrey = 0x808080;
constexpr std::uint32_t kGreen = 0x008000;

// A two-pixel white streak, a gap, then a white pixel over a silver one.
std::unique_ptr<toolkit::Picture> MakeRocket() {
  constexpr int kWidth = 3, kHeight = 7;
  std::vector<std::uint32_t> pixels(kWidth * kHeight, kBlack);
  auto at = [&](int column, int row) -> std::uint32_t& { return pixels[row * kWidth + column]; };
  // These four pixels are exactly what the rocket's rectangles cover: column 1, rows 1 to 2 and 4
  // to 5.
  at(1, 1) = at(1, 2) = at(1, 4) = kWhite;
  at(1, 5) = kSilver;
  return std::make_unique<toolkit::Picture>(kWidth, kHeight, std::move(pixels));
}

// Six terraces widening downwards, outlined in black, with a ladder standing in them.
// The spans are those of the mound shape's rows.
std::unique_ptr<toolkit::Picture> MakeMound() {
  constexpr int kWidth = 303, kHeight = 11;
  struct Span {
    int first, last;
  };
  // Both ends are inclusive, while the shape's rectangles exclude the right edge: {102, 199} here
  // is left 102, right 200 there.
  constexpr Span kTerraces[] = {{102, 199}, {64, 237}, {40, 261}, {21, 280}, {7, 294}, {1, 300}};
  constexpr int kFirstTerraceRow = 4;
  constexpr int kLadderLeft = 105, kLadderRight = 114;

  std::vector<std::uint32_t> pixels(kWidth * kHeight, kWhite);
  auto at = [&](int column, int row) -> std::uint32_t& { return pixels[row * kWidth + column]; };
  Span above{0, -1};  // the ladder tops alone stand above the first terrace
  for (int t = 0; t < static_cast<int>(std::size(kTerraces)); ++t) {
    const int row = kFirstTerraceRow + t;
    for (int column = kTerraces[t].first; column <= kTerraces[t].last; ++column) {
      // Only columns that stick out past the terrace above are black: row 5 is black at 64 to 101
      // and 200 to 237, green between. The first terrace has an empty span above it, so it starts
      // all black.
      const bool underStepAbove = column >= above.first && column <= above.last;
      at(column, row) = underStepAbove ? kGreen : kBlack;
    }
    above = kTerraces[t];
  }
  // The ladder overwrites terrace pixels, so it has to be drawn after them.
  at(kLadderLeft, 3) = at(kLadderRight, 3) = kBlack;
  for (int row = kFirstTerraceRow; row <= 9; ++row) {
    at(kLadderLeft, row) = at(kLadderRight, row) = kSilver;
    const std::uint32_t rung = row == kFirstTerraceRow ? kBlack : (row % 2 ? kDarkGrey : kSilver);
    for (int column = kLadderLeft + 1; column < kLadderRight; ++column) at(column, row) = rung;
  }
  return std::make_unique<toolkit::Picture>(kWidth, kHeight, std::move(pixels));
}

}  // namespace

PictureStore::PictureStore(toolkit::App& app) : toolkit::Form(app, "frm_RGN_Picture") {}

PictureStore::~PictureStore() = default;

void PictureStore::OnLoad() {
  rocket_ = MakeRocket();
  mound_ = MakeMound();
}

void PictureStore::OnUnload() {
  rocket_.reset();
  mound_.reset();
}

toolkit::Picture& PictureStore::PictureOf(int shape) {
  Load();
  switch (shape) {
    case kRocketShape:
      return *rocket_;
    case kMoundShape:
      return *mound_;
    default:
      throw toolkit::RuntimeError(toolkit::kSubscriptOutOfRange,
                                  "Subscript out of range: picture " + std::to_string(shape));
  }
}

}  // namespace rgn
