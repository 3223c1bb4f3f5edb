// The union of many boxes in pixman's own form, built without pixman: banded top to bottom,
// each band's rectangles left to right with no two touching, and a band joined to the one
// above it when they touch and have the same rectangles. It is the form
// pixman_region32_init_rects gives, rectangle for rectangle, made in storage kept from call
// to call: a region per frame then allocates nothing. Boxes close together, as a frame's
// squares are, are gathered as bit masks of rows, any others by a sweep.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <span>
#include <vector>

namespace gdi_pixman {

class BandBuilder {
 public:
  // The union of the boxes, each with x1 < x2 and y1 < y2, as banded rectangles; valid
  // until the next call.
  std::span<const pixman_box32_t> Bands(std::span<const pixman_box32_t> boxes);

 private:
  // A box the sweep has reached and not yet left, kept in order of its left edge.
  struct Open {
    std::int32_t x1, x2, y2;
  };

  // Boxes within a few hundred pixels across, as a frame's squares are: each row a bit
  // mask, a band each run of equal rows.
  void BandsByRowMasks(std::span<const pixman_box32_t> boxes, const pixman_box32_t& extents,
                       std::size_t wordsPerRow);
  // Appends the runs of set bits of one row's mask as [top, bottom) rectangles.
  void AddRowSpans(const std::uint64_t* row, std::size_t wordsPerRow, std::int32_t left,
                   std::int32_t top, std::int32_t bottom);
  // Any boxes: a sweep from top to bottom over the boxes sorted by their tops.
  void BandsBySweep(std::span<const pixman_box32_t> boxes);
  void SortByTop(std::span<const pixman_box32_t> boxes);
  void Enter(const pixman_box32_t& box);
  // Appends the open boxes' spans over [top, bottom), joining it to the band above when
  // they match.
  void AddBand(std::int32_t top, std::int32_t bottom);

  std::vector<std::uint64_t> rowMasks_;
  std::vector<pixman_box32_t> sorted_;
  std::vector<std::uint32_t> rowCounts_;
  std::vector<Open> open_;
  std::vector<pixman_box32_t> bands_;
  std::size_t lastBand_ = 0;  // where the last band starts in bands_
};

}  // namespace gdi_pixman
