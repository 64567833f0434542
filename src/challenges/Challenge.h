// What an open challenge puts before the child, in one shape for every kind: the state dump
// writes it as "challenge", and the soak's random player and referee and the browser tests read
// it there, so that a new kind needs nothing of its own in any of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "challenges/AnswerReports.h"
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

  // A new question is up: its time starts and no help is spent on it yet.
  void QuestionShown(const World& world);
  void HelpSpent() { ++m_helpsOnQuestion; }
  // Every judged answer goes through here, once: the base adds the operation, the time taken
  // and the helps, counts it in the per-day record and keeps it in the world's AnswerReports.
  void ReportAnswer(World& world, AnsweredItem item);

 private:
  double m_questionShownAt = 0.0;
  int32_t m_helpsOnQuestion = 0;
};

// The open challenge, the topmost one when several are (never in the game), or nullptr.
const Challenge* OpenChallenge(World& world);

// What a question's progress mark says: "" while its toggle is off, "wrong" when it shows
// `wrongPicture`, otherwise "right".
std::string MarkShown(Toggle* toggle, const Picture& wrongPicture);

}  // namespace sv
