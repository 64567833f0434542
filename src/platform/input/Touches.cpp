/*
 * Queues pointer events as they are reported and turns them into one frame's touches. collectFrame
 * drops the fingers that ended last frame, applies the queue in order, rebuilds m_touches and
 * hands the events back. An ended finger therefore stays listed for one frame, long enough for its
 * last phase to be read.
 */
#include "platform/input/Touches.h"

#include <algorithm>

#include "platform/ui/Interface.h"

namespace sv {

Touches::Touches(World& world) : WorldService(world) { world.service<Interface>(); }

void Touches::tap(Vec2 position, int id) {
  press(id, position);
  release(id, position);
}

// Sees only applied events, so a queued press counts after the next collectFrame.
bool Touches::isDown(int id) const {
  return std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == id && !f.ended; });
}

std::vector<PointerEvent> Touches::collectFrame() {
  // Fingers that ended last frame are gone now.
  std::erase_if(m_fingers, [](const Finger& f) { return f.ended; });
  // Taken before the queue is applied, so delta spans the whole frame: moves from x 10 to 14 to 20
  // give 10.
  for (Finger& finger : m_fingers) {
    finger.positionLastFrame = finger.position;
    finger.began = false;
  }
  std::vector<PointerEvent> events = std::move(m_queue);
  m_queue.clear();
  for (const PointerEvent& event : events) {
    // Skips ended fingers because a reused id can be listed twice, once ended and once down.
    auto finger = std::find_if(m_fingers.begin(), m_fingers.end(),
                               [&](const Finger& f) { return f.id == event.id && !f.ended; });
    switch (event.kind) {
      case PointerEvent::Kind::Press:
        if (finger != m_fingers.end()) finger->ended = true;  // a lost release: start afresh
        m_fingers.push_back({event.id, event.position, event.position, true, false, false});
        break;
      case PointerEvent::Kind::Move:
        if (finger != m_fingers.end()) finger->position = event.position;
        break;
      case PointerEvent::Kind::Release:
        if (finger != m_fingers.end()) {
          finger->position = event.position;
          finger->ended = true;
        }
        break;
      case PointerEvent::Kind::Cancel:
        if (finger != m_fingers.end()) finger->ended = finger->canceled = true;
        break;
    }
  }
  m_touches.clear();
  for (const Finger& finger : m_fingers) {
    Touch touch;
    touch.id = finger.id;
    touch.position = finger.position;
    touch.delta = finger.position - finger.positionLastFrame;
    // The order matters: a tap within one frame has both began and ended set, and reports Ended.
    if (finger.canceled)
      touch.phase = TouchPhase::Canceled;
    else if (finger.ended)
      touch.phase = TouchPhase::Ended;
    else if (finger.began)
      touch.phase = TouchPhase::Began;
    else if (touch.delta != Vec2(0.0f))
      touch.phase = TouchPhase::Moved;
    else
      touch.phase = TouchPhase::Stationary;
    m_touches.push_back(touch);
  }
  return events;
}

}  // namespace sv
