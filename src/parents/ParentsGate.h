// The parents' gate: a question an adult answers and a young child can't ("Type the number
// forty-seven": the number in words, its digits to type on a keypad). A new number after each
// wrong answer; the third wrong answer closes the gate. The right answer closes it and runs
// what it guards (the parents' corner, the store link).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace sv {

class ParentsGate : public Component {
 public:
  static constexpr int32_t kTries = 3;
  static constexpr int32_t kLowest = 21;   // two-digit numbers whose words take some reading
  static constexpr int32_t kHighest = 99;
  static constexpr size_t kLongestTyped = 3;

  Ref<Label> m_Text_Question;  // scene: "Type the number ..."
  Ref<Label> m_Text_Typed;     // scene: the digits typed so far
  Ref<Label> m_Text_Tries;     // scene: tries left
  std::function<void()> m_onPassed;  // set by whoever opens the gate

  int32_t m_number = 0;  // the number asked for
  int32_t m_triesLeft = kTries;

  void Click_Digit(int digit);
  void Click_Clear();
  void Click_OK();
  void Click_Close();

  // The question for a number: "Type the number forty-seven".
  static std::string QuestionFor(int32_t number);

 protected:
  void onEnable() override;

 private:
  void AskNewNumber();
  void ShowTries();
};

}  // namespace sv
