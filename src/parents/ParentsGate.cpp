#include "parents/ParentsGate.h"

#include <utility>

#include "challenges/SpokenQuestion.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

void SetText(const Ref<Label>& label, std::string text) {
  if (Label* live = label.get()) live->text = std::move(text);
}

}  // namespace

std::string ParentsGate::QuestionFor(int32_t number) { return "Type the number " + NumberWords(number); }

void ParentsGate::onEnable() {
  if (m_number == 0) AskNewNumber();
  ShowTries();
}

void ParentsGate::AskNewNumber() {
  m_number = SharedRandom::Range(kLowest, kHighest + 1);
  SetText(m_Text_Question, QuestionFor(m_number));
  SetText(m_Text_Typed, "");
}

void ParentsGate::ShowTries() {
  SetText(m_Text_Tries, m_triesLeft == 1 ? "Last try" : std::to_string(m_triesLeft) + " tries");
}

void ParentsGate::Click_Digit(int digit) {
  Label* typed = m_Text_Typed.get();
  if (typed == nullptr || digit < 0 || digit > 9 || typed->text.size() >= kLongestTyped) return;
  typed->text += static_cast<char>('0' + digit);
}

void ParentsGate::Click_Clear() { SetText(m_Text_Typed, ""); }

void ParentsGate::Click_OK() {
  Label* typed = m_Text_Typed.get();
  if (typed == nullptr || typed->text.empty() || m_triesLeft <= 0) return;
  if (typed->text == std::to_string(m_number)) {
    std::function<void()> passed = std::move(m_onPassed);
    m_onPassed = nullptr;
    object().remove();
    if (passed) passed();
    return;
  }
  --m_triesLeft;
  if (m_triesLeft <= 0) {
    object().remove();
    return;
  }
  AskNewNumber();
  ShowTries();
}

void ParentsGate::Click_Close() { object().remove(); }

}  // namespace sv
