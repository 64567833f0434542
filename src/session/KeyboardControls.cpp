#include "session/KeyboardControls.h"

#include <algorithm>

#include "platform/app/Keys.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Interface.h"
#include "town/UIManager.h"

namespace sv {
namespace {

// How often the sticks on screen have let go, or -1 when none is on screen.
int StickLetGoes(World& world) {
  int count = -1;
  for (Rect* rect : world.service<Interface>().drawOrder())
    if (const Joystick* stick = rect->object().get<Joystick>()) count = std::max(count, 0) + stick->letGoCount();
  return count;
}

}  // namespace

void KeyboardControls::onKey(int key, bool down) {
  if (key == keys::Escape) {
    if (down)
      if (UIManager* hud = UIManager::Instance()) hud->Click_Button_Pause();
    return;
  }
  // A panel that covered the town let go of the stick: the keys held then count no more.
  if (const int letGoes = StickLetGoes(m_world); letGoes >= 0 && letGoes != m_letGoesSeen) {
    m_letGoesSeen = letGoes;
    m_held.clear();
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
