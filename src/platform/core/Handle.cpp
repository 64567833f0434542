#include "platform/core/Handle.h"

#include <vector>

namespace sv {
namespace {

struct Slot {
  void* target = nullptr;
  uint32_t generation = 0;
  bool live = false;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty so that index 0 never resolves
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

HandleId HandleTable::Acquire(void* target) {
  auto& slots = Slots();
  uint32_t index;
  if (!FreeSlots().empty()) {
    index = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& slot = slots[index];
  if (++slot.generation == 0) slot.generation = 1;
  slot.target = target;
  slot.live = true;
  return HandleId{index, slot.generation};
}

void* HandleTable::Resolve(HandleId id) {
  const auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return (slot.live && slot.generation == id.generation) ? slot.target : nullptr;
}

void HandleTable::Revoke(HandleId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation == id.generation) slot.live = false;
}

void HandleTable::Release(HandleId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation != id.generation) return;
  slot.live = false;
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id.index);
}

}  // namespace sv
