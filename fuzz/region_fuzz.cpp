// Fuzzes the region-data parser and the region calls over pixman. The input is RGNDATA for
// ExtCreateRegion, then a script of calls on a few handles and two windows. Next to every region lives a
// plain pixel model on a small grid; where the calls stay on the grid, the region must hold
// exactly the model's pixels. At the end every object is freed and the live counts must be
// back where they started.
#include <pixman.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "gdi/test_windows.h"
#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace {

constexpr int kGrid = 48;  // the model covers pixels [-24, 24) on both axes
constexpr int kGridOrigin = 24;
constexpr int kHandles = 4;

using Pixels = std::bitset<kGrid * kGrid>;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "region fuzz: %s\n", what);
  std::abort();
}

// Reads the input front to back; past its end everything reads as zero.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return offset_ >= size_; }
  std::uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
  std::int8_t Small() { return static_cast<std::int8_t>(Byte()); }
  std::int32_t Large() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
    return static_cast<std::int32_t>(value);
  }
  // The next `count` bytes, as they are (fewer at the end).
  const std::uint8_t* Take(std::size_t& count) {
    count = std::min(count, size_ - std::min(offset_, size_));
    const std::uint8_t* taken = data_ + offset_;
    offset_ += count;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

bool OnGrid(int v) { return v >= -kGridOrigin && v <= kGrid - kGridOrigin; }

// A region with what it should hold, while that is known.
struct Slot {
  gdi::HRGN region = gdi::kNoRegion;
  std::optional<Pixels> model;
};

void AddBox(Pixels& pixels, int left, int top, int right, int bottom) {
  for (int y = std::max(top, -kGridOrigin); y < std::min(bottom, kGrid - kGridOrigin); ++y) {
    for (int x = std::max(left, -kGridOrigin); x < std::min(right, kGrid - kGridOrigin); ++x) {
      pixels.set((y + kGridOrigin) * kGrid + x + kGridOrigin);
    }
  }
}

void CheckAgainstModel(const Slot& slot) {
  if (slot.region == gdi::kNoRegion) return;
  const pixman_region32_t* region = gdi_pixman::RegionOf(slot.region);
  if (!region) Finding("a live region has no pixman region");
  if (!pixman_region32_selfcheck(const_cast<pixman_region32_t*>(region))) {
    Finding("a region is malformed");
  }
  if (!slot.model) return;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
  Pixels actual;
  for (int i = 0; i < count; ++i) {
    const auto& b = boxes[i];
    if (!OnGrid(b.x1) || !OnGrid(b.x2) || !OnGrid(b.y1) || !OnGrid(b.y2)) {
      Finding("a region reaches beyond what its calls put in it");
    }
    AddBox(actual, b.x1, b.y1, b.x2, b.y2);
  }
  if (actual != *slot.model) Finding("a region's pixels differ from the model");

  gdi::RECT box{};
  const int type = gdi::GetRgnBox(slot.region, &box);
  const int expected = slot.model->none()      ? gdi::NULLREGION
                       : count == 1            ? gdi::SIMPLEREGION
                                               : gdi::COMPLEXREGION;
  if (type != expected) Finding("GetRgnBox gives the wrong region type");
}

// The rectangles of RGNDATA as the model sees them: the header's count, within the bytes.
std::optional<Pixels> ModelOfRegionData(const std::uint8_t* data, std::size_t size) {
  gdi::RGNDATAHEADER header{};
  if (size < sizeof header) return std::nullopt;
  std::memcpy(&header, data, sizeof header);
  Pixels pixels;
  const std::size_t available = (size - sizeof header) / sizeof(gdi::RECT);
  for (std::size_t i = 0; i < std::min<std::size_t>(header.nCount, available); ++i) {
    gdi::RECT r{};
    std::memcpy(&r, data + sizeof header + i * sizeof r, sizeof r);
    if (r.left >= r.right || r.top >= r.bottom) continue;  // empty or inverted: nothing
    if (!OnGrid(r.left) || !OnGrid(r.right) || !OnGrid(r.top) || !OnGrid(r.bottom)) {
      return std::nullopt;
    }
    AddBox(pixels, r.left, r.top, r.right, r.bottom);
  }
  return pixels;
}

Pixels Combine(const Pixels& a, const Pixels& b, int mode) {
  switch (mode) {
    case gdi::RGN_AND:
      return a & b;
    case gdi::RGN_OR:
      return a | b;
    case gdi::RGN_XOR:
      return a ^ b;
    case gdi::RGN_DIFF:
      return a & ~b;
    default:
      return a;
  }
}

std::optional<Pixels> Offset(const Pixels& pixels, int dx, int dy) {
  Pixels moved;
  for (int y = 0; y < kGrid; ++y) {
    for (int x = 0; x < kGrid; ++x) {
      if (!pixels.test(y * kGrid + x)) continue;
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= kGrid || ny >= kGrid) return std::nullopt;
      moved.set(ny * kGrid + nx);
    }
  }
  return moved;
}

void RunScript(Input& input, std::array<Slot, kHandles>& slots, gdi::HDC surface,
               gdi::HBRUSH brush) {
  for (int steps = 0; steps < 64 && !input.Empty(); ++steps) {
    const std::uint8_t op = input.Byte();
    Slot& slot = slots[op % kHandles];
    switch ((op >> 2) % 11) {
      case 0: {  // a small rectangle, corners in any order
        const int l = input.Small() / 6, t = input.Small() / 6, r = input.Small() / 6,
                  b = input.Small() / 6;
        gdi::DeleteObject(slot.region);
        slot.region = gdi::CreateRectRgn(l, t, r, b);
        Pixels pixels;
        AddBox(pixels, std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        slot.model = pixels;
        break;
      }
      case 1: {  // anything at all
        const gdi::RECT r{input.Large(), input.Large(), input.Large(), input.Large()};
        gdi::DeleteObject(slot.region);
        slot.region = gdi::CreateRectRgnIndirect(&r);
        slot.model.reset();
        break;
      }
      case 2: {
        const Slot& first = slots[input.Byte() % kHandles];
        const Slot& second = slots[input.Byte() % kHandles];
        const int mode = input.Byte() % 7;  // 0 and 6 are no mode
        const int result = gdi::CombineRgn(slot.region, first.region, second.region, mode);
        const bool needsSecond = mode != gdi::RGN_COPY;
        const bool valid = slot.region != gdi::kNoRegion && first.region != gdi::kNoRegion &&
                           (!needsSecond || second.region != gdi::kNoRegion) && mode >= 1 &&
                           mode <= 5;
        if (valid != (result != gdi::ERROR)) Finding("CombineRgn fails or succeeds wrongly");
        if (valid) {
          if (first.model && (!needsSecond || second.model)) {
            slot.model = mode == gdi::RGN_COPY ? *first.model
                                               : Combine(*first.model, *second.model, mode);
          } else {
            slot.model.reset();
          }
        }
        break;
      }
      case 3: {
        const int dx = input.Small() / 8, dy = input.Small() / 8;
        gdi::OffsetRgn(slot.region, dx, dy);
        if (slot.model) slot.model = Offset(*slot.model, dx, dy);
        break;
      }
      case 4:  // far away and back: no overflow, nothing lost
      {
        const int dx = input.Large(), dy = input.Large();
        gdi::OffsetRgn(slot.region, dx, dy);
        gdi::OffsetRgn(slot.region, -(dx / 2), -(dy / 2));
        slot.model.reset();
        break;
      }
      case 5: {
        gdi::RECT box{};
        gdi::GetRgnBox(slot.region, &box);
        if (gdi::GetRgnBox(slot.region, nullptr) != gdi::ERROR) Finding("GetRgnBox took no box");
        break;
      }
      case 6:
        gdi::SelectClipRgn(surface, input.Byte() % 2 ? slot.region : gdi::kNoRegion);
        gdi::FillRgn(surface, slot.region, brush);
        gdi::BitBlt(surface, input.Small(), input.Small(), input.Small(), input.Small(), surface,
                    input.Small(), input.Small(), gdi::SRCCOPY);
        break;
      case 7:  // freed, then used: every call must refuse the stale handle
      {
        const gdi::HRGN stale = slot.region;
        gdi::DeleteObject(stale);
        slot.region = gdi::kNoRegion;
        slot.model.reset();
        if (stale != gdi::kNoRegion &&
            (gdi::DeleteObject(stale) || gdi::OffsetRgn(stale, 1, 1) != gdi::ERROR ||
             gdi::CombineRgn(stale, stale, stale, gdi::RGN_OR) != gdi::ERROR)) {
          Finding("a freed region is still usable");
        }
        break;
      }
      case 8: {  // a window takes the region over, or leaves it with the caller
        const std::uint8_t which = input.Byte();
        // Any handle value: also windows that do not exist.
        const gdi::HWND window{which % 4};
        if (gdi::SetWindowRgn(window, slot.region, which & 4)) {
          slot.region = gdi::kNoRegion;
          slot.model.reset();
        }
        break;
      }
      case 9:
        if (gdi::GetWindowRgn(gdi::HWND{input.Byte() % 4}, slot.region) != gdi::ERROR) {
          slot.model.reset();
        }
        break;
      default:
        gdi::DeleteObject(slot.region);
        slot.region = gdi::CreateRectRgn(0, 0, 0, 0);
        slot.model = Pixels();
        break;
    }
    CheckAgainstModel(slot);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two windows, each owning the region last set on it.
  gdi_test::TestWindows windows;
  windows.Create();
  windows.Create();
  gdi_pixman::GdiContext context(windows);
  Input input(data, size);

  // The region data comes first: two bytes say how many of the next bytes it takes, and
  // the count given to ExtCreateRegion may claim fewer (never more: that is the caller's
  // own overrun).
  std::size_t length = input.Byte() << 8 | input.Byte();
  const std::int32_t claimedSlack = input.Small();
  const std::uint8_t* regionData = input.Take(length);
  // A copy of exactly those bytes, so reading past them is a finding for the sanitizer.
  std::uint8_t* exact = static_cast<std::uint8_t*>(std::malloc(length ? length : 1));
  std::memcpy(exact, regionData, length);
  const std::int64_t claimed =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(length) + std::min(claimedSlack, 0));
  std::array<Slot, kHandles> slots;
  slots[0].region = gdi::ExtCreateRegion(nullptr, static_cast<std::uint32_t>(claimed), exact);
  if (slots[0].region != gdi::kNoRegion) {
    slots[0].model = ModelOfRegionData(exact, static_cast<std::size_t>(claimed));
  }
  const gdi::XFORM identity{1, 0, 0, 1, 0, 0};
  slots[1].region = gdi::ExtCreateRegion(&identity, static_cast<std::uint32_t>(claimed), exact);
  slots[1].model = slots[0].model;
  if ((slots[0].region == gdi::kNoRegion) != (slots[1].region == gdi::kNoRegion)) {
    Finding("the identity transform changes whether region data is taken");
  }
  std::free(exact);
  for (const Slot& slot : slots) CheckAgainstModel(slot);

  const gdi::HDC surface = gdi::CreateSurface(48, 48);
  const gdi::LOGBRUSH logBrush{gdi::BS_SOLID, 0x00FF8040, 0};
  const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&logBrush);
  RunScript(input, slots, surface, brush);

  for (Slot& slot : slots) gdi::DeleteObject(slot.region);
  gdi::DeleteObject(brush);
  gdi::DeleteSurface(surface);
  // What is left are the windows' own regions, which go with the windows.
  const gdi::LiveObjects after = context.LiveObjects();
  if (after.regions != windows.WindowRegionCount() || after.brushes != 0 || after.surfaces != 0) {
    Finding("objects outlive the run");
  }
  return 0;
}
