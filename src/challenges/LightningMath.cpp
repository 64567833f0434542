#include "challenges/LightningMath.h"

#include <algorithm>
#include <utility>

#include "challenges/ChallengeExit.h"
#include "challenges/ClockTicks.h"
#include "maths/LevelQuestions.h"
#include "maths/QuestionText.h"
#include "platform/audio/Audio.h"
#include "platform/text/Translations.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {


}  // namespace

// --- question engine ---------------------------------------------------------------------------

void LightningMath::CreateNewQuestion() {
  m_numbers.clear();
  m_wrongOptions.clear();
  m_item = -1;
  if (CurrentLevel() == Level::JustRight) {
    CreateLearnerQuestion();
    return;
  }
  if (CurrentLevel() != Level::Classic) {
    CreateLevelQuestion();
    return;
  }
  MakeQuestion(DrawNumbers());
}

void LightningMath::MakeQuestion(int32_t number) {
  DrawOperators(number);
  PrepareNumbers();
  RepairNegative();
  ShowAnswerAndQuestion();
}

void LightningMath::ShowAnswerAndQuestion() {
  const Options options = DrawOptions();
  ShowOptions(options.values, options.right);
}

// A button missing from the scene still took its draw, so the question stays the one the same
// random sequence gives with a complete panel.
void LightningMath::ShowOptions(const std::array<int32_t, 4>& values, int32_t right) {
  Node* answers = m_answerButtons.get();
  for (int32_t j = 0; j < 4; ++j) {
    if (Node* button = answers ? answers->child(j) : nullptr)
      if (Node* first = button->child(0))
        if (Label* label = first->object().get<Label>()) label->text = std::to_string(values[static_cast<size_t>(j)]);
  }
  m_optionValues = values;
  m_nowAnswer = std::to_string(right);
  ShowQuestionText();
  QuestionShown(world());
}

void LightningMath::ShowQuestionText() {
  // The learning model's questions come with their text (a book form is no chain of this engine).
  if (m_item < 0) m_textQuestion = ChainText();
  if (Label* label = m_questionLabel.get()) label->text = ShownQuestionText(m_textQuestion, DivisionSign(), TimesSign());
}

void LightningMath::CreateLevelQuestion() {
  const LevelLightningQuestion question = MakeLevelLightningQuestion(CurrentLevel());
  m_numbers = question.chain.numbers;
  m_operators.clear();
  for (int32_t op : question.chain.operators) m_operators.push_back(static_cast<Operator>(op));
  for (int32_t j = 0; j < 4; ++j)
    if (j != question.right) m_wrongOptions.push_back(question.options[static_cast<size_t>(j)]);
  ShowOptions(question.options, question.right);
}

void LightningMath::CreateLearnerQuestion() {
  const DealtLightningQuestion dealt = DealLearnerLightningQuestion();
  if (dealt.item < 0) {  // nothing within the parent's reach: the classic question rather than none
    MakeQuestion(DrawNumbers());
    return;
  }
  m_operators.clear();
  for (int32_t j = 0; j < 4; ++j)
    if (j != dealt.right) m_wrongOptions.push_back(dealt.options[static_cast<size_t>(j)]);
  m_item = dealt.item;
  m_textQuestion = dealt.question.text;
  ShowOptions(dealt.options, dealt.right);
}

// --- challenge ---------------------------------------------------------------------------------

std::span<const NamedMethod> LightningMath::namedMethods() const {
  static const NamedMethod methods[] = {CallableByName<&LightningMath::EndEvent>("EndEvent"),
                                        CallableByName<&LightningMath::NextQuestion>("NextQuestion")};
  return methods;
}

// The first question is built on the first enable rather than at the first start: enabling
// runs inside the clone call, so the labels hold a question before the panel is ever drawn or
// pressed, whereas a start would leave the template's empty labels showing for the frame in
// which the take button cloned the panel. m_nowAnswer is empty exactly until that question
// exists, which keeps a re-enabled panel from swapping it for another.
void LightningMath::onEnable() {
  if (!m_nowAnswer.empty()) return;
  // With the clocks off the bar stays full and nothing counts down.
  if (ClocksRun()) m_questionSeconds = ClockSeconds(kQuestionSeconds);
  m_secondsLeft = m_questionSeconds;
  CreateNewQuestion();
  ShowReward(m_score.shown());  // the template's line is English; this one is in the chosen language
}

void LightningMath::onFrame() {
  if (!m_clockRunning || m_isEnd || !ClocksRun()) return;
  const float before = m_secondsLeft;
  m_secondsLeft = std::max(0.0f, m_secondsLeft - world().deltaTime());  // scaled: a time scale of 0 stops it
  TickLastSeconds(world(), before, m_secondsLeft);
  if (Slider* slider = m_timeSlider.get()) slider->setValue(m_secondsLeft / m_questionSeconds);
  if (m_secondsLeft > 0.0f) return;

  m_isEnd = true;
  if (!m_isShowingRight && !m_nowAnswer.empty()) {  // a wrong answer already counted the question up
    AnsweredItem item;
    item.kind = LightningMath::kKind;
    item.question = m_textQuestion;
    if (const Label* shown = m_questionLabel.get()) item.shown = shown->text;
    item.rightAnswer = OptionValue(m_nowAnswer);
    QuestionTimedOut(std::move(item));
  }
  // Every question left, the current one included, counts against the score shown, but only
  // wrong answers given before the time ran out are charged.
  m_score.timeUp(kQuestionCount - m_questionIndex);
  ShowReward(m_score.score());
  for (int32_t question = m_questionIndex; question < kQuestionCount; ++question) MarkQuestion(question, true);
  EndAfterDelay(*this);
}

void LightningMath::Click_Answer(std::string str) {
  if (m_isEnd || m_isShowingRight) return;
  const bool right = !m_nowAnswer.empty() && str == m_nowAnswer;
  AnsweredItem item;
  item.kind = LightningMath::kKind;
  item.question = m_textQuestion;
  if (const Label* shown = m_questionLabel.get()) item.shown = shown->text;
  item.rightAnswer = OptionValue(m_nowAnswer);
  item.given = OptionValue(str);
  item.right = right;
  item.item = m_item;
  item.choices = 4;
  ReportAnswer(world(), std::move(item));
  world().service<Audio>().play(right ? "right" : "wrong");
  if (right) {
    m_score.right();
    // After a wrong answer the label keeps showing the penalty: a right answer cannot undo it.
    ShowReward(m_score.shown());
    MarkQuestion(m_questionIndex, false);
    m_secondsLeft = m_questionSeconds;
  } else {
    m_secondsLeft = m_questionSeconds;
    m_score.wrong();
    ShowReward(m_score.shown());
    MarkQuestion(m_questionIndex, true);
    LightRightButton(true);  // a wrong answer shows the right one
  }
  ++m_questionIndex;
  if (m_questionIndex >= kQuestionCount) {
    EndAfterDelay(*this);
    m_isEnd = true;
  } else if (!right) {
    m_isShowingRight = true;
    m_clockRunning = false;
    callLater("NextQuestion", kShowRightSeconds);
  } else {
    NextQuestion();
  }
}

void LightningMath::NextQuestion() {
  LightRightButton(false);
  m_isShowingRight = false;
  CreateNewQuestion();
  // From the second question on the clock runs, even after a pause, unless the pause was
  // pressed while the right button was lit: that press was meant for this question.
  m_clockRunning = !m_pauseAfterRight;
  m_pauseAfterRight = false;
}

void LightningMath::LightRightButton(bool on) {
  if (!on) {
    if (Image* face = m_litButton.get()) face->color = m_litButtonColor;
    m_litButton.reset();
    return;
  }
  Node* answers = m_answerButtons.get();
  Node* button = answers && !m_nowAnswer.empty() ? answers->child(std::stoi(m_nowAnswer)) : nullptr;
  Image* face = button ? button->object().get<Image>() : nullptr;
  if (!face) return;
  m_litButton = Ref<Image>(*face);
  m_litButtonColor = face->color;
  face->color = m_rightColor;
}

void LightningMath::Click_Pause() {
  if (m_isShowingRight)
    m_pauseAfterRight = !m_pauseAfterRight;
  else
    m_clockRunning = !m_clockRunning;
}

void LightningMath::Click_Home() { LeaveChallengeForHome(*this); }

void LightningMath::EndEvent() { EndChallenge(*this, m_score.result(kQuestionCount)); }

std::string LightningMath::OptionValue(const std::string& button) const {
  if (button.size() != 1 || button[0] < '0' || button[0] > '3') return button;
  return std::to_string(m_optionValues[static_cast<size_t>(button[0] - '0')]);
}

void LightningMath::ShowReward(int32_t amount) {
  Label* label = m_rewardLabel.get();
  if (label == nullptr) return;
  // TRANSLATORS: in the lightning challenge (three quick questions), the coins it will pay; {1} is a
  // number of coins; about 14 letters of room.
  label->text = Fill(TrN("Reward: {1}", "Reward: {1}", amount), {std::to_string(amount)});
}

void LightningMath::MarkQuestion(int32_t question, bool failed) {
  if (question < 0 || static_cast<size_t>(question) >= m_questionMarks.size()) return;
  Toggle* toggle = m_questionMarks[static_cast<size_t>(question)].get();
  if (toggle == nullptr) return;
  toggle->isOn = true;
  if (!failed) return;
  if (Image* image = QuestionMark(*toggle)) image->picture = m_wrongPicture;
}

ChallengeState LightningMath::challengeState() const {
  ChallengeState state;
  state.kind = LightningMath::kKind;
  state.item = m_item;
  if (const Label* question = m_questionLabel.get()) state.question = question->text;
  for (const Ref<Toggle>& toggle : m_questionMarks) state.marks.push_back(MarkShown(toggle.get(), m_wrongPicture));
  if (const Node* answers = m_answerButtons.get())
    for (const Node* button : answers->children()) {
      const Node* first = button->child(0);
      const Label* label = first ? first->object().get<Label>() : nullptr;
      state.options.push_back({button->object().name(), label ? label->text : ""});
    }
  if (m_nowAnswer.empty()) return state;
  const size_t right = static_cast<size_t>(std::stoi(m_nowAnswer));
  if (right >= state.options.size()) return state;
  state.answer = state.options[right].text;
  if (!m_isEnd) state.right.push_back(state.options[right].button);
  return state;
}

}  // namespace sv
