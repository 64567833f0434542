// What an open challenge puts before the child, in one shape for every kind: the state dump
// writes it as "challenge", and the soak's random player and referee and the browser tests read
// it there, so that a new kind needs nothing of its own in any of them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"
#include "town/NPCData.h"

namespace sv {

struct ChallengeOption {
  std::string button;  // the button's name
  std::string text;    // what it shows
};

struct ChallengeState {
  MissionKind kind = MissionKind::None;
  std::string question;                 // as shown ("" when none is up)
  std::vector<ChallengeOption> options;  // the answers a child picks among, in order; [] for a keypad
  std::string answer;                   // the right answer as shown; "" when no question is up
  std::vector<std::string> right;       // the buttons that give it, in the order a child taps them;
                                        // [] while no answer is taken
  std::vector<std::string> marks;       // per question: "right", "wrong", or "" not answered yet
};

// Implemented by every challenge component, beside its Component base.
class Challenge {
 public:
  virtual ChallengeState challengeState() const = 0;

 protected:
  ~Challenge() = default;
};

// The open challenge, the topmost one when several are (never in the game), or nullptr.
const Challenge* OpenChallenge(World& world);

// What a question's progress mark says: "" while its toggle is off, "wrong" when it shows
// `wrongPicture`, otherwise "right".
std::string MarkShown(Toggle* toggle, const Picture& wrongPicture);

}  // namespace sv
