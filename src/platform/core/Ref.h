// Weak references to scene objects, their nodes and components. A Ref reads as absent
// (nullptr) as soon as removal of its target is requested, and never dangles.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/Handle.h"

namespace sv {

class Component;
class SceneObject;
class Node;

namespace detail {
Component* ComponentAt(void* slotTarget);
SceneObject* ObjectAt(void* slotTarget);
Node* NodeOfObjectAt(void* slotTarget);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_id(target ? target->handle() : HandleId{}) {}
  Ref(T& target) : m_id(target.handle()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : m_id(other.id()) {}

  // The target, or nullptr when it is gone or its removal was requested. O(1).
  T* get() const {
    void* target = HandleTable::Resolve(m_id);
    if (target == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return detail::ObjectAt(target);
    } else if constexpr (std::is_same_v<T, Node>) {
      return detail::NodeOfObjectAt(target);
    } else {
      return static_cast<T*>(detail::ComponentAt(target));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return m_id == other.m_id; }
  bool operator==(const T* other) const { return get() == other; }

  HandleId id() const { return m_id; }
  void reset() { m_id = HandleId{}; }

 private:
  HandleId m_id;
};

}  // namespace sv
