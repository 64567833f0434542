// A child let loose on the game: a seeded random player for soak runs. Before each frame it
// queues that frame's touches for the gesture it is in the middle of, and when a gesture is
// over it picks the next one from what is on screen:
//   - tap an active, interactable button (mostly one a finger can reach; sometimes one that a
//     panel covers, which must do nothing), or several at once with different fingers;
//   - push the joystick in some direction for a while, or steer it toward a townsperson or
//     pickup with a mission, or toward the home plot (so challenges and the build menu open);
//   - drag a finger across the screen, press and hold a button, tap random points;
//   - wait, now and then with a long hitch of a frame;
//   - in a challenge, now and then answer it right, as a child who knows the sums does (so that
//     wins, and the advertisement that doubles them, come up too).
// The same seed and the same game give the same session, frame for frame. The monkey has its
// own generator: the game's shared one stays the game's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/Rect.h"

namespace sv::soak {

// SplitMix64: small, fast and the same on every platform.
class MonkeyRandom {
 public:
  explicit MonkeyRandom(uint64_t seed) : m_state(seed) {}
  uint64_t next();
  int below(int count);               // 0 .. count - 1
  int between(int lo, int hi);        // lo .. hi, both included
  float unit();                       // 0 .. 1
  float between(float lo, float hi);  // lo .. hi
  bool chance(float probability);

 private:
  uint64_t m_state;
};

class Monkey {
 public:
  Monkey(World& world, uint64_t seed);

  // Queues this frame's touches, starting a new gesture when the last one is done. Returns how
  // long this frame is (usually 1/60 s; a hitch now and then).
  float beforeFrame();
  // What the monkey is doing, for failure reports.
  const std::string& doing() const { return m_doing; }
  // How many gestures of each kind it has made, as "name count" pairs.
  std::string summary() const;

 private:
  enum class Kind { TapButton, TapCovered, MultiTap, Stick, WalkTo, Drag, Hold, TapRandom, Wait, Answer, Count };

  struct Gesture {
    Kind kind = Kind::Wait;
    int frame = 0;   // frames of it already played
    int frames = 1;  // how long it lasts
    int finger = 0;
    Vec2 from{0.0f};  // reference pixels
    Vec2 to{0.0f};
    Vec2 push{0.0f};  // the stick's push, up is +y
    bool toCarrier = false;
    std::vector<std::string> taps;  // Answer: the buttons to tap, one every few frames
  };

  void pickGesture();
  void playFrame();
  Kind chooseKind();
  // Buttons on screen: all active interactable ones, and those a tap at their centre reaches.
  void surveyButtons(std::vector<Rect*>& all, std::vector<Rect*>& reachable) const;
  // What Interface::hitTest would answer, from a draw order already at hand.
  static const Pressable* TopmostAt(const std::vector<Rect*>& order, Vec2 point);
  Rect* pickButton(const std::vector<Rect*>& among);
  Rect* findStick() const;
  // The buttons that answer the open challenge's question right; empty when none is open.
  std::vector<std::string> rightAnswer() const;
  Rect* findButton(const std::string& name) const;
  // The push that steers the character toward the gesture's target this frame; false when
  // there is no character, camera or target any more.
  bool steer(Vec2& push);
  bool chooseTarget();
  Vec2 randomPoint();
  Vec2 stickPoint(const Rect& stick, Vec2 push) const;

  World& m_world;
  MonkeyRandom m_random;
  Gesture m_gesture;
  Ref<Rect> m_stick;  // the stick a Stick or WalkTo gesture holds
  bool m_done = true;
  std::string m_doing;
  Vec3 m_target{0.0f};
  std::string m_preferredButton;  // after walking to a carrier "Take", to the plot "Build"
  float m_frameSeconds = 1.0f / 60.0f;
  long long m_counts[static_cast<int>(Kind::Count)] = {};
};

}  // namespace sv::soak
