/*
 * Issues, checks and retires the numbered handles behind weak references. A handle resolves only
 * while its table number, slot index and generation all match a live slot. The usual path is
 * acquire, then revoke, then release, which puts the slot on the free list for the next acquire.
 * The static Resolve and Release first find the issuing table by number in the list of live
 * tables, which constructors and destructors keep up to date.
 */
#include "platform/core/Handle.h"

#include <algorithm>

namespace sv {
namespace {

// The tables alive right now, newest last. Never destroyed, so that a handle resolved from a
// static's destructor at exit still finds a valid (empty) list.
std::vector<HandleTable*>& LiveTables() {
  static auto* tables = new std::vector<HandleTable*>();
  return *tables;
}

uint32_t NextTableNumber() {
  static uint32_t last = 0;
  // Skips 0 on wrap-around, since Issuer takes table 0 to mean a null handle.
  if (++last == 0) last = 1;
  return last;
}

}  // namespace

HandleTable::HandleTable() : m_slots(1), m_number(NextTableNumber()) { LiveTables().push_back(this); }

HandleTable::~HandleTable() {
  auto& tables = LiveTables();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

HandleTable* HandleTable::Issuer(uint32_t table) {
  if (table == 0) return nullptr;
  const auto& tables = LiveTables();
  for (auto it = tables.rbegin(); it != tables.rend(); ++it)
    if ((*it)->m_number == table) return *it;
  return nullptr;
}

HandleId HandleTable::acquire(void* target) {
  uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Slot& slot = m_slots[index];
  // Both acquire and release step the generation. A new slot goes from 0 to 1 and issues 1;
  // release makes it 2; the next acquire issues 3. The old handle with 1 therefore matches neither
  // the free slot nor its next user.
  if (++slot.generation == 0) slot.generation = 1;
  slot.target = target;
  slot.live = true;
  return HandleId{index, slot.generation, m_number};
}

void* HandleTable::resolve(HandleId id) const {
  if (id.table != m_number || id.index == 0 || id.index >= m_slots.size()) return nullptr;
  const Slot& slot = m_slots[id.index];
  return (slot.live && slot.generation == id.generation) ? slot.target : nullptr;
}

void HandleTable::revoke(HandleId id) {
  if (id.table != m_number || id.index == 0 || id.index >= m_slots.size()) return;
  Slot& slot = m_slots[id.index];
  // Generation and free list stay untouched, so the same handle can still be passed to release
  // later.
  if (slot.generation == id.generation) slot.live = false;
}

void HandleTable::release(HandleId id) {
  if (id.table != m_number || id.index == 0 || id.index >= m_slots.size()) return;
  Slot& slot = m_slots[id.index];
  // A second release of the same handle stops here; otherwise its index would enter m_free twice
  // and two targets would end up sharing one slot.
  if (slot.generation != id.generation) return;
  slot.live = false;
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  m_free.push_back(id.index);
}

void* HandleTable::Resolve(HandleId id) {
  const HandleTable* table = Issuer(id.table);
  return table ? table->resolve(id) : nullptr;
}

void HandleTable::Release(HandleId id) {
  if (HandleTable* table = Issuer(id.table)) table->release(id);
}

}  // namespace sv
