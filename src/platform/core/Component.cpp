/*
 * Passes a component's requests on to its object and world, and decides when a change of the
 * enabled flag runs a hook. Delayed calls, sequences and removal go to the world with this
 * component as their owner, so they need m_object, which SceneObject::attach sets. The flag
 * m_enableHookOn is shared with SceneObject::refreshActiveInHierarchy: both compare it with the
 * wanted state before running onEnable or onDisable.
 */
#include "platform/core/Component.h"

#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sv {

// Uses the static Release, which looks the table up by number, so a component that was never
// attached, or whose table is gone, releases nothing.
Component::~Component() { HandleTable::Release(m_handle); }

Node& Component::node() const { return m_object->node(); }

World& Component::world() const { return m_object->world(); }

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // The new flag is already stored, so a component not yet created keeps the setting without a
  // hook running.
  if (!m_created || m_removalRequested) return;
  const bool shouldBeOn = enabled && m_object->activeInHierarchy();
  if (shouldBeOn && !m_enableHookOn) {
    // Set before the hook runs, so that a setEnabled(false) from inside onEnable sees the hook as
    // on and runs onDisable.
    m_enableHookOn = true;
    onEnable();
  } else if (!shouldBeOn && m_enableHookOn) {
    m_enableHookOn = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_removalRequested && !m_object->removalRequested() && m_object->activeInHierarchy();
}

void Component::remove() { world().requestRemoval(*this); }

const NamedMethod* Component::findNamedMethod(std::string_view name) const {
  for (const NamedMethod& method : namedMethods())
    if (method.name == name) return &method;
  return nullptr;
}

void Component::callLater(std::string_view method, float gameSeconds) {
  const NamedMethod* named = findNamedMethod(method);
  if (named == nullptr)
    throw std::logic_error("callLater: \"" + std::string(method) +
                           "\" is not in this component's namedMethods(); add it to the list there");
  if (m_removalRequested || m_object->removalRequested()) return;  // it would die unrun anyway
  world().addDelayedCall(*this, *named, gameSeconds);
}

bool Component::hasPendingCall(std::string_view method) const { return world().hasDelayedCall(*this, method); }

SequenceId Component::startSequence(Sequence sequence) { return world().startSequence(*this, std::move(sequence)); }

void Component::stopSequence(SequenceId id) { world().stopSequence(id); }

void Component::stopAllSequences() { world().stopSequencesOf(*this); }

}  // namespace sv
