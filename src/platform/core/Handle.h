// Stale-aware handles: a slot index plus a generation. A handle reads as absent as soon as its
// target is revoked (removal requested), long before the memory goes away at the end of the
// frame, so a weak reference never dangles and costs one array look-up.
#pragma once

#include <cstdint>

namespace sv {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default HandleId is null
  bool operator==(const HandleId&) const = default;
};

class HandleTable {
 public:
  static HandleId Acquire(void* target);
  // The target, or nullptr once revoked or released. O(1).
  static void* Resolve(HandleId id);
  // From now on the handle resolves to nullptr; the slot stays taken until Release.
  static void Revoke(HandleId id);
  // The slot may be reused; old handles keep resolving to nullptr.
  static void Release(HandleId id);
};

}  // namespace sv
