#include "challenges/LightningMath.h"

#include <algorithm>
#include <limits>

#include "challenges/ChallengeExit.h"
#include "challenges/ClockTicks.h"
#include "challenges/QuestionText.h"
#include "parents/LevelQuestions.h"
#include "parents/ParentSettings.h"
#include "parents/ProgressRecord.h"
#include "platform/audio/Audio.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

constexpr int32_t kPointsPerQuestion = 10;
constexpr float kEndDelaySeconds = 1.5f;
constexpr int32_t kMaxOperators = 4;

// The evaluator works in 32-bit integers that wrap on overflow instead of trapping: chains the
// generator makes stay far below the limits, and a hand-made chain must never be undefined.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
int32_t Add(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) + b); }
int32_t Subtract(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) - b); }
int32_t Multiply(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) * b); }
// Truncates toward zero; a division by 0 is worth 0 rather than an error.
int32_t Divide(int32_t a, int32_t b) { return b == 0 ? 0 : Wrap(static_cast<int64_t>(a) / b); }

const char* OperatorText(LightningMath::PhepTinh op) {
  switch (op) {
    case LightningMath::cong: return " + ";
    case LightningMath::tru: return " - ";
    case LightningMath::nhan: return " * ";
    case LightningMath::chia: return " / ";
  }
  return " ? ";
}

}  // namespace

// --- question engine ---------------------------------------------------------------------------

void LightningMath::CreateNewQuestion() {
  m_listNumber.clear();
  m_listAnswer.clear();
  if (CurrentLevel() != Level::Classic) {
    CreateLevelQuestion();
    return;
  }
  const int32_t count = SharedRandom::Range(2, 5);
  for (int32_t i = 0; i < count; ++i) m_listNumber.push_back(SharedRandom::Range(0, 10));
  Calculation(count);
}

void LightningMath::Calculation(int32_t number) {
  DrawOperators(number);
  PrepareNumbers();
  RepairNegative();
  ShowAnswerAndQuestion();
}

void LightningMath::DrawOperators(int32_t number) {
  m_listPhepTinh.clear();
  for (int32_t i = 0; i + 1 < number; ++i) m_listPhepTinh.push_back(static_cast<PhepTinh>(SharedRandom::Range(0, 3)));
}

void LightningMath::PrepareNumbers() {
  // Position by position, so a factor between two multiplications is drawn twice and its
  // second draw (0..5, as a left factor) wins: only the last right factor of a run is never 0.
  for (size_t i = 0; i < m_listPhepTinh.size() && i + 1 < m_listNumber.size(); ++i) {
    if (m_listPhepTinh[i] == nhan) {
      m_listNumber[i] = SharedRandom::Range(0, 6);
      m_listNumber[i + 1] = SharedRandom::Range(1, 6);
    } else if (m_listPhepTinh[i] == chia) {
      m_listNumber[i + 1] = SharedRandom::Range(1, 5);
      m_listNumber[i] -= m_listNumber[i] % m_listNumber[i + 1];
    }
  }
}

void LightningMath::RepairNegative() {
  // Each position is visited once, left to right: the leftmost minus signs flip first, even
  // when flipping a later one alone would have been enough. No number changes.
  for (PhepTinh& op : m_listPhepTinh)
    if (TotalNumber() < 0 && op == tru) op = cong;
}

int32_t LightningMath::TotalNumber() const {
  const size_t operators = m_listPhepTinh.size();
  if (operators < 1 || operators > static_cast<size_t>(kMaxOperators) || m_listNumber.size() < operators + 1)
    return 0;
  // Runs of * and / fold into one term from the left; the terms are then added or subtracted
  // from the left, each with the sign of the operator before it.
  int32_t total = 0;
  bool adding = true;
  int32_t term = m_listNumber[0];
  for (size_t i = 0; i < operators; ++i) {
    const int32_t next = m_listNumber[i + 1];
    switch (m_listPhepTinh[i]) {
      case nhan: term = Multiply(term, next); break;
      case chia: term = Divide(term, next); break;
      case cong:
      case tru:
        total = adding ? Add(total, term) : Subtract(total, term);
        adding = m_listPhepTinh[i] == cong;
        term = next;
        break;
      default: return 0;  // not an operator of the game
    }
  }
  return adding ? Add(total, term) : Subtract(total, term);
}

int32_t LightningMath::ReturnNumber(int32_t trueAnswer) {
  int64_t sum = 0;
  for (int32_t number : m_listNumber) sum += number;
  // Never below 0, so the range 0..S+4 always holds five values: the right one and at most
  // three earlier wrong ones leave one free at least.
  const int64_t highest = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max() - 5) + 4;
  int32_t candidate = 0;
  do {
    candidate = SharedRandom::Range(0, static_cast<int32_t>(highest + 1));
  } while (candidate == trueAnswer || CheckHasAnswer(candidate));
  m_listAnswer.push_back(candidate);
  return candidate;
}

bool LightningMath::CheckHasAnswer(int32_t number) const {
  return std::find(m_listAnswer.begin(), m_listAnswer.end(), number) != m_listAnswer.end();
}

void LightningMath::ShowAnswerAndQuestion() {
  const int32_t right = SharedRandom::Range(0, 4);
  Node* answers = m_AnswerTransform.get();
  for (int32_t j = 0; j < 4; ++j) {
    Label* label = nullptr;
    if (Node* button = answers ? answers->child(j) : nullptr)
      if (Node* first = button->child(0)) label = first->object().get<Label>();
    const int32_t value = TotalNumber();
    // A button missing from the scene still takes its draw, so the question stays the one the
    // same random sequence gives with a complete panel.
    const int32_t shown = j == right ? value : ReturnNumber(value);
    if (label) label->text = std::to_string(shown);
  }
  m_nowAnswer = std::to_string(right);

  ShowQuestionText();
}

void LightningMath::ShowQuestionText() {
  m_textQuestion.clear();
  for (size_t i = 0; i < m_listNumber.size(); ++i) {
    m_textQuestion += std::to_string(m_listNumber[i]);
    if (i < m_listPhepTinh.size()) m_textQuestion += OperatorText(m_listPhepTinh[i]);
  }
  if (Label* label = m_Text_Question.get()) label->text = ShownQuestionText(m_textQuestion, DivisionSign());
}

void LightningMath::CreateLevelQuestion() {
  const LevelLightningQuestion question = MakeLevelLightningQuestion(CurrentLevel());
  m_listNumber = question.chain.numbers;
  m_listPhepTinh.clear();
  for (int32_t op : question.chain.operators) m_listPhepTinh.push_back(static_cast<PhepTinh>(op));
  Node* answers = m_AnswerTransform.get();
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t shown = question.options[static_cast<size_t>(j)];
    if (j != question.right) m_listAnswer.push_back(shown);
    if (Node* button = answers ? answers->child(j) : nullptr)
      if (Node* first = button->child(0))
        if (Label* label = first->object().get<Label>()) label->text = std::to_string(shown);
  }
  m_nowAnswer = std::to_string(question.right);
  ShowQuestionText();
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
  m_timeCount = m_questionSeconds;
  CreateNewQuestion();
}

void LightningMath::onFrame() {
  if (!m_isCountTime || m_isEnd || !ClocksRun()) return;
  const float before = m_timeCount;
  m_timeCount = std::max(0.0f, m_timeCount - world().deltaTime());  // scaled: a time scale of 0 stops it
  TickLastSeconds(world(), before, m_timeCount);
  if (Slider* slider = m_TimeSlider.get()) slider->setValue(m_timeCount / m_questionSeconds);
  if (m_timeCount > 0.0f) return;

  m_isEnd = true;
  // Every question left, the current one included, counts against the score shown, but only
  // wrong answers given before the time ran out are charged (m_numberFalse stays).
  m_numberReward -= kPointsPerQuestion * (kQuestionCount - m_number_NowQuestion);
  ShowReward(m_numberReward);
  for (int32_t question = m_number_NowQuestion; question < kQuestionCount; ++question) MarkQuestion(question, true);
  callLater("EndEvent", kEndDelaySeconds);
}

void LightningMath::Click_Answer(std::string str) {
  if (m_isEnd || m_isShowingRight) return;
  const bool right = !m_nowAnswer.empty() && str == m_nowAnswer;
  RecordAnswer(QuestionOperation(m_textQuestion), right);
  world().service<Audio>().play(right ? "right" : "wrong");
  if (right) {
    m_numberReward += kPointsPerQuestion;
    // After a wrong answer the label keeps showing the penalty: a right answer cannot undo it.
    if (m_numberFalse == 0) ShowReward(m_numberReward);
    MarkQuestion(m_number_NowQuestion, false);
    m_timeCount = m_questionSeconds;
  } else {
    m_timeCount = m_questionSeconds;
    m_numberReward -= kPointsPerQuestion;
    m_numberFalse -= kPointsPerQuestion;
    ShowReward(m_numberFalse);
    MarkQuestion(m_number_NowQuestion, true);
    LightRightButton(true);  // a wrong answer shows the right one
  }
  ++m_number_NowQuestion;
  if (m_number_NowQuestion >= kQuestionCount) {
    callLater("EndEvent", kEndDelaySeconds);
    m_isEnd = true;
  } else if (!right) {
    m_isShowingRight = true;
    m_isCountTime = false;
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
  m_isCountTime = !m_pauseAfterRight;
  m_pauseAfterRight = false;
}

void LightningMath::LightRightButton(bool on) {
  if (!on) {
    if (Image* face = m_litButton.get()) face->color = m_litButtonColor;
    m_litButton.reset();
    return;
  }
  Node* answers = m_AnswerTransform.get();
  Node* button = answers && !m_nowAnswer.empty() ? answers->child(std::stoi(m_nowAnswer)) : nullptr;
  Image* face = button ? button->object().get<Image>() : nullptr;
  if (!face) return;
  m_litButton = Ref<Image>(*face);
  m_litButtonColor = face->color;
  face->color = m_color_Right;
}

void LightningMath::Click_Pause() {
  if (m_isShowingRight)
    m_pauseAfterRight = !m_pauseAfterRight;
  else
    m_isCountTime = !m_isCountTime;
}

void LightningMath::Click_Home() { LeaveChallengeForHome(*this); }

void LightningMath::EndEvent() { EndChallenge(*this, m_numberReward, m_numberFalse); }

void LightningMath::ShowReward(int32_t amount) {
  if (Label* label = m_Text_Reward.get()) label->text = "Reward: " + std::to_string(amount);
}

void LightningMath::MarkQuestion(int32_t question, bool failed) {
  if (question < 0 || static_cast<size_t>(question) >= m_list_ToggleQuestion.size()) return;
  Toggle* toggle = m_list_ToggleQuestion[static_cast<size_t>(question)].get();
  if (toggle == nullptr) return;
  toggle->isOn = true;
  if (!failed) return;
  if (Image* image = QuestionMark(*toggle)) image->picture = m_sprite_false;
}

ChallengeState LightningMath::challengeState() const {
  ChallengeState state;
  state.kind = MissionKind::LightningMath;
  if (const Label* question = m_Text_Question.get()) state.question = question->text;
  for (const Ref<Toggle>& toggle : m_list_ToggleQuestion) state.marks.push_back(MarkShown(toggle.get(), m_sprite_false));
  if (const Node* answers = m_AnswerTransform.get())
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
