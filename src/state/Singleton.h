// Component bases that give a class one reachable instance.
//
// Singleton<T>: the first T created registers; a later one, while the first is alive, removes
// itself (the component only; its object stays). The slot empties when the registered
// component is removed, so the next scene's or clone's T registers in its place.
// PersistentSingleton<T>: the same, but the registered one's object survives scene changes and
// a later duplicate removes its whole object.
#pragma once

#include "platform/core/World.h"

namespace sv {

template <class T>
class Singleton : public Component {
 public:
  // The registered component, or nullptr. Never searches and never creates.
  static T* Instance() { return _instance.get(); }

 protected:
  // Registration. A class with creation work of its own overrides this and calls
  // Singleton<T>::onCreate() first.
  void onCreate() override {
    T* live = _instance.get();
    if (live != nullptr && static_cast<Component*>(live) != this) {
      remove();
      return;
    }
    _instance = Ref<T>(object().template get<T>());
  }

 private:
  static inline Ref<T> _instance;
};

template <class T>
class PersistentSingleton : public Component {
 public:
  static T* Instance() { return _instance.get(); }

 private:
  void onCreate() final {
    T* live = _instance.get();
    if (live != nullptr && static_cast<Component*>(live) != this) {
      object().remove();
      return;
    }
    _instance = Ref<T>(static_cast<T*>(this));
    object().surviveSceneChanges();
  }

  static inline Ref<T> _instance;
};

}  // namespace sv
