#include "platform/ui/Button.h"

#include "platform/ui/Interface.h"

namespace sv {

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (const auto& feedback = world().service<Interface>().onButtonClicked) feedback();
  Ref<Button> self(this);
  // A listener may remove the button (or its whole panel): copy them first, and stop as soon
  // as the panel is gone so that no later listener acts on it.
  const auto listeners = m_listeners;
  for (const auto& listener : listeners) {
    if (!self) return;
    listener();
  }
}

void Button::onRelease(int, Vec2, bool inside) {
  if (inside) click();
}

}  // namespace sv
