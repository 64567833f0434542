// Touches: every finger on the screen (the mouse counts as finger 0), in screen pixels with the
// origin at the top left. The app (or a script, or a test) reports presses, moves and releases
// as they happen; the interface's input stage turns them into this frame's touches.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace sv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
  enum class Kind { Press, Move, Release, Cancel };
  Kind kind;
  int id;
  Vec2 position;
};

class Touches : public WorldService {
 public:
  // Also makes sure the world has an Interface, whose input stage collects and routes touches.
  explicit Touches(World& world);

  void press(int id, Vec2 position) { m_queue.push_back({PointerEvent::Kind::Press, id, position}); }
  void move(int id, Vec2 position) { m_queue.push_back({PointerEvent::Kind::Move, id, position}); }
  void release(int id, Vec2 position) { m_queue.push_back({PointerEvent::Kind::Release, id, position}); }
  void cancel(int id) { m_queue.push_back({PointerEvent::Kind::Cancel, id, {}}); }
  // A press and a release at one point, delivered in the same frame.
  void tap(Vec2 position, int id = 100);
  bool isDown(int id) const;

  // This frame's touches, in the order the fingers went down. Valid after the input stage.
  const std::vector<Touch>& current() const { return m_touches; }

  // Called once per frame by the interface: applies the queued events and returns them so that
  // they can be dispatched to widgets in order.
  std::vector<PointerEvent> collectFrame();

 private:
  struct Finger {
    int id;
    Vec2 position;
    Vec2 positionLastFrame;
    bool began;
    bool ended;
    bool canceled;
  };
  std::vector<PointerEvent> m_queue;
  std::vector<Finger> m_fingers;
  std::vector<Touch> m_touches;
};

}  // namespace sv
