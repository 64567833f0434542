/*
 * Turns each frame's pointer events into calls on the element under the finger, using the same
 * front-to-back order that the elements are drawn in. `drawOrder` builds that list, and `hitTest`
 * and `greyedButtonAt` walk it backwards so that the topmost element is met first. A press stores
 * its target in `m_captured` under the finger's id, and later moves and the release go to that
 * target wherever the finger has moved. `m_dispatching` holds the number of the running stage
 * while events are handled, which lets `dispatch` recognise elements enabled by an earlier event
 * of the same stage.
 */
#include "platform/ui/Interface.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace sv {
namespace {

// Adds the element before its descendants, so descendants lie above it. The element itself is not
// checked here: callers test it first.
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
  // A size below one pixel, or NaN, keeps the previous one, so `scale()` stays above zero for the
  // divisions by it.
  if (pixels.x >= 1.0f && pixels.y >= 1.0f) m_screen = pixels;
}

void Interface::setSafeInsets(Vec4 screenPixels) {
  // A bad reading (NaN, negative, or more than the screen) leaves the whole screen usable.
  for (int i = 0; i < 4; ++i)
    if (!(screenPixels[i] >= 0.0f)) screenPixels[i] = 0.0f;
  // Opposite insets that together reach half the screen void all four: at 1920 pixels wide, 500
  // left and 460 right make 960, so every inset becomes 0.
  if (screenPixels.x + screenPixels.z >= m_screen.x * 0.5f || screenPixels.y + screenPixels.w >= m_screen.y * 0.5f)
    screenPixels = Vec4(0.0f);
  m_safeInsets = screenPixels;
}

Box Interface::safeArea() const {
  // On a 960 x 540 screen the scale is 0.5, so a 30 pixel inset becomes 60 reference pixels.
  const Vec4 insets = m_safeInsets / scale();
  return Box{Vec2(insets.x, insets.y), canvasSize() - Vec2(insets.z, insets.w)};
}

std::vector<Rect*> Interface::drawOrder() const {
  // Must come before the loop, which uses each reference without testing it.
  std::erase_if(m_rects, [](const Ref<Rect>& rect) { return !rect; });
  std::vector<Rect*> roots;
  for (const Ref<Rect>& ref : m_rects) {
    Rect* rect = ref.get();
    SceneObject& object = rect->object();
    // The object's first Rect speaks for it, as when elements are found by their objects.
    if (!object.activeInHierarchy() || object.get<Rect>() != rect) continue;
    // Nested elements are left to `AppendTree`; listing them here too would put them in the order
    // twice.
    if (rect->parentRect() == nullptr) roots.push_back(rect);
  }
  // By layer, then in the order the objects were created.
  std::sort(roots.begin(), roots.end(), [](Rect* a, Rect* b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    // `std::sort` is not stable, so equal layers need this second key for a fixed order.
    return a->object().creationIndex() < b->object().creationIndex();
  });
  std::vector<Rect*> order;
  for (Rect* root : roots) AppendTree(*root, order);
  return order;
}

Pressable* Interface::hitTest(Vec2 point) const {
  const std::vector<Rect*> order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject& object = (*it)->object();
    // The point does not matter here: a backdrop ends the search for everything below it. The
    // panel's own children come later in the order, so they have already been tried.
    if (Panel* panel = object.get<Panel>(); panel && panel->isActiveAndEnabled() && panel->backdrop) return nullptr;
    Pressable* pressable = object.get<Pressable>();
    if (pressable && pressable->interactable && pressable->isActiveAndEnabled() && (*it)->box().contains(point))
      return pressable;
  }
  return nullptr;
}

bool Interface::greyedButtonAt(Vec2 point) const {
  const std::vector<Rect*> order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject& object = (*it)->object();
    if (Panel* panel = object.get<Panel>(); panel && panel->isActiveAndEnabled() && panel->backdrop) return false;
    const Button* button = object.get<Button>();
    // The topmost active button under the point decides, so an enabled button hides a greyed one
    // beneath it.
    if (button && button->isActiveAndEnabled() && (*it)->box().contains(point)) return !button->interactable;
  }
  return false;
}

void Pressable::onEnable() { m_shownInInputStage = world().service<Interface>().m_dispatching; }

void Interface::onInputStage() {
  // Counting starts at 1, so an element enabled between stages, stamped 0, never matches a running
  // stage. One enabled during stage 5 ignores presses until stage 6.
  m_dispatching = ++m_inputStages;
  for (const PointerEvent& event : world().service<Touches>().collectFrame()) dispatch(event);
  m_dispatching = 0;
}

void Interface::dispatch(const PointerEvent& event) {
  const Vec2 point = toReference(event.position);
  switch (event.kind) {
    case PointerEvent::Kind::Press: {
      if (world().sceneChangePending()) return;
      Pressable* target = hitTest(point);
      if (!target && onGreyedButtonPressed && greyedButtonAt(point)) onGreyedButtonPressed();
      if (!target || target->m_shownInInputStage == m_dispatching) return;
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
      // Erased before `onRelease`, whose listeners may change the map; `captured` is a copy and
      // outlives the entry.
      m_captured.erase(found);
      Pressable* target = captured.get();
      if (!target) return;
      --target->m_fingers;
      // A release counts over the element only if nothing modal has opened above it since.
      const bool inside = event.kind == PointerEvent::Kind::Release && !world().sceneChangePending() &&
                          target->interactable && target->object().get<Rect>() &&
                          target->object().get<Rect>()->box().contains(point) && hitTest(point) == target;
      // Called for a cancel as well, with `inside` false, so the element hears that the finger is
      // gone without being clicked.
      target->onRelease(event.id, point, inside);
      return;
    }
  }
}

}  // namespace sv
