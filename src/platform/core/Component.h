// A component: behaviour attached to one scene object. The world calls its hooks in the
// frame order written in World.h; the scene owns it, everything else holds a Ref.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace sv {

class Node;
class SceneObject;
class World;
class Component;

// A contact that began this physics step (solid or with a sensor), as the touched object sees it.
struct Contact {
  std::string otherTag;
  Ref<SceneObject> other;
  Vec3 point{0.0f};
};

// A method that may be called by name after a delay. A class lists its own in namedMethods().
struct NamedMethod {
  std::string_view name;
  void (*call)(Component&);
};

namespace detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)()> {
  using type = C;
};
}  // namespace detail

// CallableByName<&EndCanvas::Close>("Close") makes a NamedMethod entry.
template <auto Method>
constexpr NamedMethod CallableByName(std::string_view name) {
  using Class = typename detail::MemberOf<decltype(Method)>::type;
  return NamedMethod{name, [](Component& component) { (static_cast<Class&>(component).*Method)(); }};
}

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Valid for the component's whole life.
  SceneObject& object() const { return *m_object; }
  Node& node() const;
  World& world() const;
  HandleId handle() const { return m_handle; }

  bool enabled() const { return m_enabled; }
  // Runs onEnable / onDisable when the effective state changes.
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being removed.
  bool isActiveAndEnabled() const;

  // Removes only this component, at the end of the frame; Refs read absent at once.
  void remove();
  bool removalRequested() const { return m_removalRequested; }

  // Calls the named method (one listed in namedMethods()) after gameSeconds of game time.
  // An unknown name is a programming error: it throws std::logic_error at once.
  void callLater(std::string_view method, float gameSeconds);
  bool hasPendingCall(std::string_view method) const;

  // Runs a timed sequence owned by this component; its first steps run before this returns.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // The entry for a name in namedMethods(), or nullptr.
  const NamedMethod* findNamedMethod(std::string_view name) const;

 protected:
  virtual void onCreate() {}   // inside the clone or scene build that made it
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}    // once, before its first onFrame
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onLateFrame() {}
  virtual void onContact(const Contact&) {}
  virtual void onRemove() {}   // at the end of the frame in which removal was requested
  virtual std::span<const NamedMethod> namedMethods() const { return {}; }
  // False only for pure data components (models, interface widgets, colliders; DataOnly.h says
  // so for them), which the frame loop then never visits: onStart, onPhysicsStep, onFrame, onLateFrame and onContact
  // are never called on them, while creation, enable, disable and removal hooks run as always.
  // A town holds tens of thousands of them; visiting each in every stage of every frame cost
  // more than all the game's own work. Asked once, when the component is attached.
  virtual bool hasFrameHooks() const { return true; }

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* m_object = nullptr;
  HandleId m_handle;
  bool m_enabled = true;
  bool m_enableHookOn = false;  // onEnable ran and onDisable has not yet
  bool m_created = false;
  bool m_started = false;
  bool m_removalRequested = false;
};

}  // namespace sv
