/*
 * Stores regions, brushes and surfaces in numbered slots and turns slot, kind and generation into
 * an integer handle. Adding goes through Store, which picks a slot and packs the handle; finding
 * and removing go through Find, which unpacks it and rejects a mismatch. Removing moves the slot
 * to its next generation, so the handle given out before stops matching, and queues the slot for
 * reuse.
 */
#include "platform/gdi_pixman/object_table.h"

namespace gdi_pixman {
namespace {

constexpr int kKindBits = 2;
constexpr int kSlotBits = 16;
// 31 - 16 - 2 leaves 13 bits, so 8192 generations, and the sign bit stays clear.
constexpr int kGenerationBits = 31 - kSlotBits - kKindBits;
constexpr std::uint32_t kSlotCount = 1u << kSlotBits;
constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
// Freed slots held back before reuse, on top of the generation check.
constexpr std::size_t kFreeSlotsBeforeReuse = 1024;

}  // namespace

ObjectTable::ObjectTable(std::uint32_t firstGeneration)
    : firstGeneration_(firstGeneration & kGenerationMask) {}

std::intptr_t ObjectTable::Add(std::unique_ptr<Region> region) {
  return region ? Store(std::move(region)) : 0;
}

std::intptr_t ObjectTable::Add(Brush brush) { return Store(brush); }

std::intptr_t ObjectTable::Add(std::unique_ptr<Surface> surface) {
  return surface ? Store(std::move(surface)) : 0;
}

void ObjectTable::FreeSlots::Push(std::uint32_t slot) {
  // Cut once the used front is at least as long as what is left, so each slot moves at
  // most once on average.
  if (front_ > 0 && front_ >= slots_.size() - front_) {
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(front_));
    front_ = 0;
  }
  slots_.push_back(slot);
}

std::intptr_t ObjectTable::Store(Object object) {
  std::uint32_t slot;
  // New slots are added until more than 1024 freed ones wait; once all 65536 exist, any freed slot
  // will do.
  if (freeSlots_.size() > kFreeSlotsBeforeReuse ||
      (slots_.size() == kSlotCount && !freeSlots_.empty())) {
    slot = freeSlots_.Pop();
  } else if (slots_.size() < kSlotCount) {
    slot = static_cast<std::uint32_t>(slots_.size());
    // This may move the slots, so a Slot or Brush pointer from an earlier find must not be used
    // after an add; regions and surfaces live on the heap and keep their address.
    slots_.push_back({firstGeneration_, {}});
  } else {
    return 0;
  }
  Slot& entry = slots_[slot];
  const std::size_t kind = object.index();
  entry.object = std::move(object);
  ++counts_[kind];
  // A region in slot 5 at generation 1 gives 262144 + 20 + 1 = 262165.
  return static_cast<std::intptr_t>((entry.generation << (kSlotBits + kKindBits)) |
                                    (slot << kKindBits) | kind);
}

ObjectTable::Slot* ObjectTable::Find(std::intptr_t handle, std::size_t kind) {
  if (handle <= 0 || handle > INT32_MAX) return nullptr;
  const auto value = static_cast<std::uint32_t>(handle);
  if ((value & ((1u << kKindBits) - 1)) != kind) return nullptr;
  const std::uint32_t slot = (value >> kKindBits) & (kSlotCount - 1);
  if (slot >= slots_.size()) return nullptr;
  Slot& entry = slots_[slot];
  // A freed slot holds index 0, a kind that no caller asks for.
  if (entry.object.index() != kind || entry.generation != value >> (kSlotBits + kKindBits))
    return nullptr;
  return &entry;
}

bool ObjectTable::Remove(std::intptr_t handle, std::size_t kind) {
  Slot* entry = Find(handle, kind);
  if (!entry) return false;
  entry->object = std::monostate{};
  // Generation 8191 wraps to 0.
  entry->generation = (entry->generation + 1) & kGenerationMask;
  --counts_[kind];
  freeSlots_.Push(static_cast<std::uint32_t>(entry - slots_.data()));
  return true;
}

Region* ObjectTable::FindRegion(std::intptr_t handle) {
  Slot* entry = Find(handle, kRegion);
  return entry ? std::get<kRegion>(entry->object).get() : nullptr;
}

Brush* ObjectTable::FindBrush(std::intptr_t handle) {
  Slot* entry = Find(handle, kBrush);
  return entry ? &std::get<kBrush>(entry->object) : nullptr;
}

Surface* ObjectTable::FindSurface(std::intptr_t handle) {
  Slot* entry = Find(handle, kSurface);
  return entry ? std::get<kSurface>(entry->object).get() : nullptr;
}

std::unique_ptr<Region> ObjectTable::TakeRegion(std::intptr_t handle) {
  Slot* entry = Find(handle, kRegion);
  if (!entry) return nullptr;
  // The region is moved out first, so Remove destroys only an empty pointer and the region lives
  // on with the caller.
  std::unique_ptr<Region> region = std::move(std::get<kRegion>(entry->object));
  Remove(handle, kRegion);
  return region;
}

bool ObjectTable::RemoveRegion(std::intptr_t handle) { return Remove(handle, kRegion); }
bool ObjectTable::RemoveBrush(std::intptr_t handle) { return Remove(handle, kBrush); }
bool ObjectTable::RemoveSurface(std::intptr_t handle) { return Remove(handle, kSurface); }

}  // namespace gdi_pixman
