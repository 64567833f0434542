// The lightning-math challenge: three quick questions, each a chain of two to four one-digit
// numbers joined by +, - and *, whose value the child picks among four answer buttons under a
// 10-second time bar. Three right answers win 30; otherwise each wrong answer costs 10.
//
// The component has two halves. The question engine (CreateNewQuestion down to
// ShowAnswerAndQuestion) draws a question, keeps the factors small and the value non-negative,
// and puts the right value and three distinct wrong ones on the buttons. The challenge half
// runs the clock, scores the answers, marks the three question toggles and, 1.5 s after the
// last answer or a time-out, opens the result panel and removes its own object. After a wrong
// answer the right button lights up (m_color_Right) for a moment, the clock stopped and the
// answers resting, before the next question comes.
//
// Fields are public like every scene component's: the template fills the scene-set ones, and
// tools and tests read the rest. Code-owned fields start from the defaults below on every clone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "challenges/Challenge.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace sv {

class LightningMath : public Component, public Challenge {
 public:
  enum PhepTinh : int32_t { cong = 0, tru = 1, nhan = 2, chia = 3 };

  // How long each question may take, in game seconds.
  static constexpr float kQuestionSeconds = 10.0f;
  // How long the right button stays lit after a wrong answer, before the next question.
  static constexpr float kShowRightSeconds = 0.9f;
  // A challenge always asks this many questions.
  static constexpr int32_t kQuestionCount = 3;

  Picture m_sprite_false;                    // scene: the mark of a failed question
  Color m_color_Right{0.36f, 0.79f, 0.42f, 1.0f};  // scene: the right button, lit after a wrong answer
  bool m_isShowingRight = false;             // the right button is lit; the next question is on its way
  std::vector<PhepTinh> m_listPhepTinh;      // operators, left to right; one fewer than numbers
  std::vector<int32_t> m_listNumber;         // 2 to 4 numbers, each 0..9
  std::vector<int32_t> m_listAnswer;         // the wrong options given so far, in draw order
  std::string m_nowAnswer;                   // index of the right button, "0".."3"; "" before the first question
  Ref<Node> m_AnswerTransform;               // scene: children 0..3 are the buttons, each with its label first
  Ref<Label> m_Text_Question;                // scene
  Ref<Label> m_Text_Reward;                  // scene: "Reward: " and an amount
  Ref<Slider> m_TimeSlider;                  // scene: time left, 1 (full) down to 0
  float m_timeCount = kQuestionSeconds;      // seconds left for the current question
  float m_questionSeconds = kQuestionSeconds;  // a question's time under the parents' time rule
  std::string m_textQuestion;                // the question as generated ("7 - 3 * 2"); the label shows school signs
  std::vector<Ref<Toggle>> m_list_ToggleQuestion;  // scene: one per question, in order
  int32_t m_number_NowQuestion = 0;          // 0, 1, 2; 3 after the third answer
  bool m_isEnd = false;                      // no more answers; the clock is stopped
  bool m_isCountTime = false;                // the clock runs
  bool m_pauseAfterRight = false;            // pause pressed while the right button was lit (Click_Pause)
  int32_t m_numberReward = 0;                // net score: +10 right, -10 wrong or unanswered at a time-out
  int32_t m_numberFalse = 0;                 // penalty: -10 per wrong answer

  // --- question engine ---

  // Throws the previous question away, draws 2..4 numbers of 0..9 and hands over to Calculation.
  // At the parents' younger levels the question follows that level's rules instead.
  void CreateNewQuestion();
  // For `number` numbers in m_listNumber: draws the operators, prepares the factors, repairs a
  // negative value, then shows the question.
  void Calculation(int32_t number);
  // The steps of Calculation, in its order (separate so that each can be checked on a chosen chain).
  // Draws number - 1 operators of cong, tru, nhan (never chia).
  void DrawOperators(int32_t number);
  // Keeps multiplications small (factors 0..5, the right one 1..5) and makes divisions exact.
  void PrepareNumbers();
  // Turns minus signs into plus signs from the left, one position at a time, while the value is negative.
  void RepairNegative();
  // The value of the current chain with the usual precedence, in 32-bit integers: 0 with fewer
  // than 1 or more than 4 operators (or too few numbers for them), and 0 for a division by 0.
  // Reads the lists only.
  int32_t TotalNumber() const;
  // Draws a new wrong option of 0..S+4 (S the sum of the numbers), different from trueAnswer
  // and from the wrong options so far, and records it.
  int32_t ReturnNumber(int32_t trueAnswer);
  // Whether `number` is already one of the wrong options.
  bool CheckHasAnswer(int32_t number) const;
  // Puts the right value on a random button and wrong ones on the others, sets m_nowAnswer to
  // that button's index and writes the question text ("7 - 3 * 2", nothing after the last number).
  void ShowAnswerAndQuestion();

  // --- challenge ---

  // An answer button: `str` is its index. Text that names no button counts as wrong.
  void Click_Answer(std::string str);
  // Starts or stops the clock; the answer buttons stay usable either way. While the right
  // button is lit the clock is already stopped for the moment it shows: the press is kept for
  // the next question, which then starts with its clock stopped (a second press takes it back).
  void Click_Pause();
  // Leaves for the start menu at a cost of 30 money.
  void Click_Home();
  // Opens the result panel with the outcome and removes this challenge (called 1.5 s after the end).
  void EndEvent();
  // Puts out the lit button and asks the next question (called by name after a wrong answer).
  void NextQuestion();
  // The question up, its four answer buttons, the right one while an answer is taken, the marks.
  ChallengeState challengeState() const override;

 protected:
  void onEnable() override;
  void onFrame() override;
  std::span<const NamedMethod> namedMethods() const override;

 private:
  void ShowReward(int32_t amount);
  // A question of a younger level: its chain, its four options and the question text.
  void CreateLevelQuestion();
  void ShowQuestionText();
  // Turns the question's toggle on; a failed one also shows m_sprite_false as its mark.
  void MarkQuestion(int32_t question, bool failed);
  // Lights the button of the right answer, remembering its colour; `on` false puts it back.
  void LightRightButton(bool on);
  Color m_litButtonColor;
  Ref<Image> m_litButton;
};

}  // namespace sv
