// A button: a press released over it clicks it, running its listeners in the order added.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Pressable.h"
#include "platform/ui/Widgets.h"

namespace sv {

class Button : public Pressable {
 public:
  // A listener with an argument binds it here: addListener([this] { Click_Answer("2"); }).
  void addListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
  void removeAllListeners() { m_listeners.clear(); }
  // Runs the listeners, unless the button is not interactable, inactive or being removed.
  void click();

  void onRelease(int finger, Vec2 point, bool inside) override;

  // Its content, when whoever builds it sets them: with both a picture and a caption shown, the
  // look lays the two side by side, centred on the face as a pair.
  Ref<Image> icon;
  Ref<Label> caption;

 private:
  std::vector<std::function<void()>> m_listeners;
};

}  // namespace sv
