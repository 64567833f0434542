// A child tapping at random over the start menu, the parents' gate and the parents' corner, on
// one device: the game is started afresh for each sequence of taps (the menu rebuilt, the
// splash waited out), while the device's store and clock go on from one sequence to the next,
// as on a real tablet a child picks up again and again. Each tap takes one frame, and the clock
// moves by the frames only. It counts the gate's answers judged and its locks (from what the
// game saves), the passes (the corner opening, or the store link asked for) and the erased
// progress (Start again's saved unit).
//
// The taps: while the gate is open, 80% go to the centre of one of its keys (the digits, Clear,
// OK, Close) so that the tapper really types; while the menu shows, 50% go to Parents or Rate;
// the rest land anywhere on the screen (in the corner, all of them, Start again and the hold to
// erase included).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sv {

class Runtime;
class World;

struct GateTapperFigures {
  long long sequences = 0;
  long long taps = 0;
  long long tapsOnGateKeys = 0;
  long long triesJudged = 0;  // answers the gate judged (each a saved change of its lock)
  long long locks = 0;
  long long passes = 0;  // right answers: the corner or the store link opened
  long long erases = 0;  // the progress erased
  int64_t longestLockSeconds = 0;
  double deviceSeconds = 0.0;  // how far the device's clock moved
};

class GateTapper {
 public:
  explicit GateTapper(uint64_t seed);
  ~GateTapper();
  GateTapper(const GateTapper&) = delete;
  GateTapper& operator=(const GateTapper&) = delete;

  void runSequence(int taps);
  const GateTapperFigures& figures() const { return m_figures; }
  // The figures in a few lines, with what a sequence is and what persists between them.
  std::string report() const;

 private:
  struct Device;
  void tapOnce();
  void startGame();
  std::unique_ptr<Device> m_device;
  GateTapperFigures m_figures;
  std::string m_lastUntil;  // the lock's end as last saved
  double m_startSeconds = 0.0;
  std::string m_oldApplicationId;
  bool m_hadApplicationId = false;
};

}  // namespace sv
