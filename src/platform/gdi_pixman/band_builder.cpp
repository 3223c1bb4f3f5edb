#include "platform/gdi_pixman/band_builder.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace gdi_pixman {
namespace {

// The row masks are used up to this width, while they take at most this many words, and
// while the boxes' rows, word by word, are at most so many times that: tall boxes in number
// are left to the sweep, which costs nothing per row.
constexpr std::int64_t kMaskWordsPerRow = 4;
constexpr std::int64_t kMaskWords = 4096;
constexpr std::int64_t kMaskWordsFilled = 4 * kMaskWords;
constexpr int kBitsPerWord = 64;

// Bits lo to hi - 1 of a word, 0 <= lo < hi <= 64.
std::uint64_t BitsBetween(int lo, int hi) {
  return (~std::uint64_t{0} >> (kBitsPerWord - (hi - lo))) << lo;
}

// Tops spread over at most this many rows per box, plus a little, are sorted by counting.
constexpr std::int64_t kCountingRowsPerBox = 8;
constexpr std::int64_t kCountingRowsExtra = 64;

}  // namespace

std::span<const pixman_box32_t> BandBuilder::Bands(std::span<const pixman_box32_t> boxes) {
  bands_.clear();
  if (boxes.empty()) return {};
  pixman_box32_t extents = boxes[0];
  std::int64_t boxRows = 0;
  for (const pixman_box32_t& box : boxes) {
    extents.x1 = std::min(extents.x1, box.x1);
    extents.y1 = std::min(extents.y1, box.y1);
    extents.x2 = std::max(extents.x2, box.x2);
    extents.y2 = std::max(extents.y2, box.y2);
    boxRows += std::int64_t{box.y2} - box.y1;
  }
  const std::int64_t width = std::int64_t{extents.x2} - extents.x1;
  const std::int64_t height = std::int64_t{extents.y2} - extents.y1;
  const std::int64_t wordsPerRow = (width + kBitsPerWord - 1) / kBitsPerWord;
  if (wordsPerRow <= kMaskWordsPerRow && height * wordsPerRow <= kMaskWords &&
      boxRows * wordsPerRow <= kMaskWordsFilled) {
    BandsByRowMasks(boxes, extents, static_cast<std::size_t>(wordsPerRow));
  } else {
    BandsBySweep(boxes);
  }
  return bands_;
}

void BandBuilder::BandsByRowMasks(std::span<const pixman_box32_t> boxes,
                                  const pixman_box32_t& extents, std::size_t wordsPerRow) {
  const auto rows = static_cast<std::size_t>(extents.y2 - extents.y1);
  rowMasks_.assign(rows * wordsPerRow, 0);
  if (wordsPerRow == 1) {
    // Every box within the one word: its bits, or-ed into each of its rows.
    std::uint64_t* masks = rowMasks_.data();
    for (const pixman_box32_t& box : boxes) {
      const std::uint64_t bits = BitsBetween(box.x1 - extents.x1, box.x2 - extents.x1);
      const std::int32_t top = box.y1 - extents.y1, bottom = box.y2 - extents.y1;
      for (std::int32_t row = top; row < bottom; ++row) masks[row] |= bits;
    }
  } else {
    for (const pixman_box32_t& box : boxes) {
      const int x1 = box.x1 - extents.x1, x2 = box.x2 - extents.x1;
      const auto rowEnd = static_cast<std::size_t>(box.y2 - extents.y1);
      for (int word = x1 / kBitsPerWord; word * kBitsPerWord < x2; ++word) {
        const int base = word * kBitsPerWord;
        const std::uint64_t bits =
            BitsBetween(std::max(x1, base) - base, std::min(x2, base + kBitsPerWord) - base);
        for (auto row = static_cast<std::size_t>(box.y1 - extents.y1); row < rowEnd; ++row)
          rowMasks_[row * wordsPerRow + word] |= bits;
      }
    }
  }
  // A band runs over equal rows; an empty row ends one and starts none.
  const auto rowAt = [&](std::size_t row) { return rowMasks_.data() + row * wordsPerRow; };
  const auto empty = [&](std::size_t row) {
    return std::all_of(rowAt(row), rowAt(row) + wordsPerRow, [](std::uint64_t w) { return w == 0; });
  };
  std::size_t bandTop = 0;
  bool inBand = false;
  for (std::size_t row = 0; row <= rows; ++row) {
    if (inBand && row < rows && std::equal(rowAt(row), rowAt(row) + wordsPerRow, rowAt(bandTop)))
      continue;
    if (inBand) {
      AddRowSpans(rowAt(bandTop), wordsPerRow, extents.x1,
                  extents.y1 + static_cast<std::int32_t>(bandTop),
                  extents.y1 + static_cast<std::int32_t>(row));
    }
    inBand = row < rows && !empty(row);
    bandTop = row;
  }
}

void BandBuilder::AddRowSpans(const std::uint64_t* row, std::size_t wordsPerRow,
                              std::int32_t left, std::int32_t top, std::int32_t bottom) {
  if (wordsPerRow == 1) {
    // Runs of one word found with bit counts alone.
    std::uint64_t rest = row[0];
    while (rest != 0) {
      const int start = std::countr_zero(rest);
      const int end = std::countr_zero(~rest & (~std::uint64_t{0} << start));
      bands_.push_back({left + start, top, left + end, bottom});
      rest = end == kBitsPerWord ? 0 : rest & (~std::uint64_t{0} << end);
    }
    return;
  }
  const int bits = static_cast<int>(wordsPerRow) * kBitsPerWord;
  // The first bit at or after `from` that is set (or clear), or `bits` for none.
  const auto next = [&](int from, bool set) {
    for (int word = from / kBitsPerWord; word < static_cast<int>(wordsPerRow); ++word) {
      std::uint64_t w = set ? row[word] : ~row[word];
      if (word == from / kBitsPerWord) w &= ~std::uint64_t{0} << (from % kBitsPerWord);
      if (w != 0) return word * kBitsPerWord + std::countr_zero(w);
    }
    return bits;
  };
  for (int start = next(0, true); start < bits;) {
    const int end = next(start, false);
    bands_.push_back({left + start, top, left + end, bottom});
    if (end >= bits) break;
    start = next(end, true);
  }
}

void BandBuilder::BandsBySweep(std::span<const pixman_box32_t> boxes) {
  open_.clear();
  SortByTop(boxes);
  std::size_t next = 0;
  std::int32_t top = sorted_[0].y1;
  for (;;) {
    while (next < sorted_.size() && sorted_[next].y1 == top) Enter(sorted_[next++]);
    // The band ends where an open box ends or the next box starts, whichever comes first.
    std::int32_t bottom = next < sorted_.size() ? sorted_[next].y1
                                                : std::numeric_limits<std::int32_t>::max();
    for (const Open& box : open_) bottom = std::min(bottom, box.y2);
    AddBand(top, bottom);
    std::erase_if(open_, [&](const Open& box) { return box.y2 == bottom; });
    if (!open_.empty()) {
      top = bottom;
    } else if (next < sorted_.size()) {
      top = sorted_[next].y1;
    } else {
      break;
    }
  }
}

void BandBuilder::SortByTop(std::span<const pixman_box32_t> boxes) {
  std::int32_t lowest = boxes[0].y1, highest = boxes[0].y1;
  for (const pixman_box32_t& box : boxes) {
    lowest = std::min(lowest, box.y1);
    highest = std::max(highest, box.y1);
  }
  const std::int64_t rows = std::int64_t{highest} - lowest + 1;
  sorted_.resize(boxes.size());
  if (rows > kCountingRowsPerBox * static_cast<std::int64_t>(boxes.size()) + kCountingRowsExtra) {
    std::copy(boxes.begin(), boxes.end(), sorted_.begin());
    std::sort(sorted_.begin(), sorted_.end(),
              [](const pixman_box32_t& a, const pixman_box32_t& b) { return a.y1 < b.y1; });
    return;
  }
  // Boxes of one frame's squares start on a few hundred rows: a counting sort by row.
  rowCounts_.assign(static_cast<std::size_t>(rows) + 1, 0);
  for (const pixman_box32_t& box : boxes) ++rowCounts_[box.y1 - lowest + 1];
  for (std::size_t row = 1; row < rowCounts_.size(); ++row) rowCounts_[row] += rowCounts_[row - 1];
  for (const pixman_box32_t& box : boxes) sorted_[rowCounts_[box.y1 - lowest]++] = box;
}

void BandBuilder::Enter(const pixman_box32_t& box) {
  auto at = std::upper_bound(open_.begin(), open_.end(), box.x1,
                             [](std::int32_t x1, const Open& other) { return x1 < other.x1; });
  open_.insert(at, {box.x1, box.x2, box.y2});
}

void BandBuilder::AddBand(std::int32_t top, std::int32_t bottom) {
  const std::size_t start = bands_.size();
  std::int32_t x1 = open_.front().x1, x2 = open_.front().x2;
  for (const Open& box : open_) {
    if (box.x1 <= x2) {
      x2 = std::max(x2, box.x2);
    } else {
      bands_.push_back({x1, top, x2, bottom});
      x1 = box.x1;
      x2 = box.x2;
    }
  }
  bands_.push_back({x1, top, x2, bottom});

  if (start > 0) {
    const std::size_t above = start - lastBand_;
    const bool joins =
        bands_[lastBand_].y2 == top && bands_.size() - start == above &&
        std::equal(bands_.begin() + start, bands_.end(), bands_.begin() + lastBand_,
                   [](const pixman_box32_t& a, const pixman_box32_t& b) {
                     return a.x1 == b.x1 && a.x2 == b.x2;
                   });
    if (joins) {
      for (std::size_t i = lastBand_; i < start; ++i) bands_[i].y2 = bottom;
      bands_.resize(start);
      return;
    }
  }
  lastBand_ = start;
}

}  // namespace gdi_pixman
