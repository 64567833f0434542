// Stale-aware handles: a slot index plus a generation. A handle reads as absent as soon as its
// target is revoked (removal requested), long before the memory goes away at the end of the
// frame, so a weak reference never dangles and costs one array look-up.
//
// Each world keeps its own table, and a handle names the table that issued it: a reference
// taken in one world never resolves to anything of another, and once its world is gone it
// reads as absent (a game singleton's reference may outlive the world of its target).
#pragma once

#include <cstdint>
#include <vector>

namespace sv {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default HandleId is null
  uint32_t table = 0;       // the issuing table's number; numbers are never reused
  bool operator==(const HandleId&) const = default;
};

class HandleTable {
 public:
  HandleTable();
  ~HandleTable();  // every handle it issued reads as absent from here on
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  HandleId acquire(void* target);
  // The target, or nullptr once revoked or released, or when the handle is another table's.
  void* resolve(HandleId id) const;
  // From now on the handle resolves to nullptr; the slot stays taken until release.
  void revoke(HandleId id);
  // The slot may be reused; old handles keep resolving to nullptr.
  void release(HandleId id);

  // The same, through whichever live table issued the handle (nullptr or nothing done when
  // that table is gone). O(1) for the one or two tables a process has alive.
  static void* Resolve(HandleId id);
  static void Release(HandleId id);

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 0;
    bool live = false;
  };
  static HandleTable* Issuer(uint32_t table);

  std::vector<Slot> m_slots;  // slot 0 stays empty so that index 0 never resolves
  std::vector<uint32_t> m_free;
  uint32_t m_number;
};

}  // namespace sv
