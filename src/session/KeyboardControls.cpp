#include "session/KeyboardControls.h"

#include "platform/app/Keys.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Interface.h"
#include "town/UIManager.h"

namespace sv {

void KeyboardControls::onKey(int key, bool down) {
  if (key == keys::Escape) {
    if (down)
      if (UIManager* hud = UIManager::Instance()) hud->Click_Button_Pause();
    return;
  }
  if (down)
    m_held.insert(key);
  else
    m_held.erase(key);
  pushStick();
}

void KeyboardControls::pushStick() {
  auto held = [&](int a, int b) { return m_held.count(a) > 0 || m_held.count(b) > 0; };
  const Vec2 push(static_cast<float>(held(keys::Right, 'D')) - static_cast<float>(held(keys::Left, 'A')),
                  static_cast<float>(held(keys::Up, 'W')) - static_cast<float>(held(keys::Down, 'S')));
  Interface& ui = m_world.service<Interface>();
  for (Rect* rect : ui.drawOrder())
    if (Joystick* stick = rect->object().get<Joystick>()) {
      // Like a finger, the keys cannot reach a stick that an open panel covers.
      const bool reachable = ui.hitTest(rect->box().center()) == stick;
      stick->setKeyboardPush(reachable ? push : Vec2(0.0f));
    }
}

}  // namespace sv
