// The table behind the handles. A handle packs a generation, a slot and the object's kind:
//   bits 18..30 generation, bits 2..17 slot, bits 0..1 kind (1 region, 2 brush, 3 surface)
// so it is positive, fits a signed 32-bit integer, names its kind, and goes stale when its
// object is freed. Freed slots wait in a queue before reuse, so a stale handle only aliases
// a new object after many thousands of frees of that very slot.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/gdi_pixman/region.h"
#include "platform/gdi_pixman/surface.h"

namespace gdi_pixman {

struct Brush {
  std::uint32_t pixel;  // 0x00RRGGBB
};

class ObjectTable {
 public:
  // New slots start at this generation (taken modulo the generations a handle can hold).
  explicit ObjectTable(std::uint32_t firstGeneration = 0);

  // 0 when the table is full.
  std::intptr_t Add(std::unique_ptr<Region> region);
  std::intptr_t Add(Brush brush);
  std::intptr_t Add(std::unique_ptr<Surface> surface);

  // Null when the handle is not a live object of that kind.
  Region* FindRegion(std::intptr_t handle);
  Brush* FindBrush(std::intptr_t handle);
  Surface* FindSurface(std::intptr_t handle);

  // Removes a live region from the table and hands it over; null for an invalid handle.
  std::unique_ptr<Region> TakeRegion(std::intptr_t handle);
  // False when the handle is not a live object of that kind.
  bool RemoveRegion(std::intptr_t handle);
  bool RemoveBrush(std::intptr_t handle);
  bool RemoveSurface(std::intptr_t handle);

  int regions() const { return counts_[kRegion]; }
  int brushes() const { return counts_[kBrush]; }
  int surfaces() const { return counts_[kSurface]; }

 private:
  // The variant's index is the kind stored in the handle.
  using Object =
      std::variant<std::monostate, std::unique_ptr<Region>, Brush, std::unique_ptr<Surface>>;
  static constexpr std::size_t kRegion = 1, kBrush = 2, kSurface = 3;

  struct Slot {
    std::uint32_t generation = 0;
    Object object;
  };

  // Freed slots, oldest first, in a vector whose front moves on and is cut off now and then:
  // freeing and reusing slots at a steady rate allocates nothing.
  class FreeSlots {
   public:
    std::size_t size() const { return slots_.size() - front_; }
    bool empty() const { return size() == 0; }
    void Push(std::uint32_t slot);
    std::uint32_t Pop() { return slots_[front_++]; }

   private:
    std::vector<std::uint32_t> slots_;
    std::size_t front_ = 0;
  };

  std::intptr_t Store(Object object);
  Slot* Find(std::intptr_t handle, std::size_t kind);
  bool Remove(std::intptr_t handle, std::size_t kind);

  std::uint32_t firstGeneration_;
  std::vector<Slot> slots_;
  FreeSlots freeSlots_;
  int counts_[4] = {};
};

}  // namespace gdi_pixman
