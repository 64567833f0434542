#include "platform/ui/Interface.h"

#include <algorithm>

#include "platform/ui/Widgets.h"

namespace sv {
namespace {

void AppendTree(Rect& rect, std::vector<Rect*>& out) {
  out.push_back(&rect);
  for (Node* child : rect.node().children()) {
    SceneObject& object = child->object();
    if (!object.activeInHierarchy() || object.removalRequested()) continue;
    if (Rect* childRect = object.get<Rect>())
      AppendTree(*childRect, out);
    else
      // A plain node between elements: its children still belong to the interface.
      for (Node* grandchild : child->children())
        if (Rect* deeper = grandchild->object().get<Rect>(); deeper && grandchild->object().activeInHierarchy())
          AppendTree(*deeper, out);
  }
}

}  // namespace

Interface::Interface(World& world) : WorldService(world) {}

void Interface::setScreenSize(Vec2 pixels) {
  if (pixels.x >= 1.0f && pixels.y >= 1.0f) m_screen = pixels;
}

std::vector<Rect*> Interface::drawOrder() const {
  std::vector<Rect*> roots;
  for (SceneObject* object : world().objects()) {
    if (!object->activeInHierarchy()) continue;
    Rect* rect = object->get<Rect>();
    if (rect && rect->parentRect() == nullptr) roots.push_back(rect);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Rect* a, Rect* b) { return a->layer < b->layer; });
  std::vector<Rect*> order;
  for (Rect* root : roots) AppendTree(*root, order);
  return order;
}

Pressable* Interface::hitTest(Vec2 point) const {
  const std::vector<Rect*> order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject& object = (*it)->object();
    if (Panel* panel = object.get<Panel>(); panel && panel->isActiveAndEnabled() && panel->backdrop) return nullptr;
    Pressable* pressable = object.get<Pressable>();
    if (pressable && pressable->interactable && pressable->isActiveAndEnabled() && (*it)->box().contains(point))
      return pressable;
  }
  return nullptr;
}

void Interface::onInputStage() {
  for (const PointerEvent& event : world().service<Touches>().collectFrame()) dispatch(event);
}

void Interface::dispatch(const PointerEvent& event) {
  const Vec2 point = toReference(event.position);
  switch (event.kind) {
    case PointerEvent::Kind::Press: {
      Pressable* target = hitTest(point);
      if (!target) return;
      m_captured[event.id] = Ref<Pressable>(target);
      ++target->m_fingers;
      target->onPress(event.id, point);
      return;
    }
    case PointerEvent::Kind::Move: {
      auto found = m_captured.find(event.id);
      if (found != m_captured.end())
        if (Pressable* target = found->second.get()) target->onDrag(event.id, point);
      return;
    }
    case PointerEvent::Kind::Release:
    case PointerEvent::Kind::Cancel: {
      auto found = m_captured.find(event.id);
      if (found == m_captured.end()) return;
      Ref<Pressable> captured = found->second;
      m_captured.erase(found);
      Pressable* target = captured.get();
      if (!target) return;
      --target->m_fingers;
      // A release counts over the element only if nothing modal has opened above it since.
      const bool inside = event.kind == PointerEvent::Kind::Release && target->interactable &&
                          target->object().get<Rect>() && target->object().get<Rect>()->box().contains(point) &&
                          hitTest(point) == target;
      target->onRelease(event.id, point, inside);
      return;
    }
  }
}

}  // namespace sv
