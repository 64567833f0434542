#include "challenges/BookScript.h"

#include <algorithm>
#include <charconv>  // Required for: std::from_chars (no exceptions on a too-long answer)
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "ads/AdsController.h"
#include "challenges/ChallengeExit.h"
#include "challenges/ClockTicks.h"
#include "maths/LevelQuestions.h"
#include "maths/QuestionText.h"
#include "platform/audio/Audio.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "state/GameData.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {

constexpr float kAddTimeSeconds = 30.0f;

void SetText(const Ref<Label>& label, std::string text) {
  if (Label* live = label.get()) live->text = std::move(text);
}

// Rounded to the nearest second, halves upward, at least two digits: "45", "09", "00".
std::string FormatSeconds(float seconds) {
  const long whole = static_cast<long>(std::floor(seconds + 0.5f));
  char text[24];
  std::snprintf(text, sizeof text, "%02ld", whole);
  return text;
}

// The whole typed text as a 32-bit signed decimal, or nothing when it has more digits than fit
// (or anything that is not a digit after an optional leading minus).
std::optional<int32_t> ParseAnswer(const std::string& typed) {
  int32_t value = 0;
  const char* end = typed.data() + typed.size();
  const auto [stop, error] = std::from_chars(typed.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Just right's question; the classic one when nothing is within the parent's reach (-1 as its item).
DealtBookQuestion DealtOrClassic() {
  DealtBookQuestion dealt = DealLearnerBookQuestion();
  if (dealt.item >= 0) return dealt;
  BookQuestion classic = MakeFreshBookQuestion();
  dealt.question.text = std::move(classic.text);
  dealt.question.answer = classic.answer;
  return dealt;
}

bool ValidEntry(int number, std::size_t size, const char* what) {
  if (number >= 0 && static_cast<std::size_t>(number) < size) return true;
  DebugLog::Warn(std::string("BookScript::") + what + ": index " + std::to_string(number) +
                 " is not one of the book's " + std::to_string(size) + " questions");
  return false;
}

}  // namespace

// --- questions ---------------------------------------------------------------------------------

void BookScript::ResetAnswerAndQuestion() {
  const Level level = CurrentLevel();
  m_items.clear();
  if (level == Level::JustRight) {
    m_answer.clear();
    m_question.clear();
    for (int i = 0; i < kBookQuestionCount; ++i) {
      DealtBookQuestion dealt = DealtOrClassic();
      m_question.push_back(std::move(dealt.question.text));
      m_answer.push_back(dealt.question.answer);
      m_items.push_back(dealt.item);
    }
    return;
  }
  if (level == Level::Classic) {
    ResetBookQuestions(m_answer, m_question);
    return;
  }
  m_answer.clear();
  m_question.clear();
  for (int i = 0; i < kBookQuestionCount; ++i) {
    BookQuestion question = MakeLevelBookQuestion(level);
    m_question.push_back(std::move(question.text));
    m_answer.push_back(question.answer);
  }
}

void BookScript::ChangeNowQuestion(int number) {
  const Level level = CurrentLevel();
  const bool inBoth = number >= 0 && static_cast<std::size_t>(number) < std::min(m_answer.size(), m_question.size());
  if (level == Level::Classic || !inBoth) {
    ReplaceBookQuestion(m_answer, m_question, number);  // it also reports an index outside the lists
    return;
  }
  const auto index = static_cast<std::size_t>(number);
  if (level == Level::JustRight && index < m_items.size()) {
    DealtBookQuestion dealt = DealtOrClassic();
    m_question[index] = std::move(dealt.question.text);
    m_answer[index] = dealt.question.answer;
    m_items[index] = dealt.item;
    return;
  }
  BookQuestion question = MakeLevelBookQuestion(level);
  m_question[static_cast<std::size_t>(number)] = std::move(question.text);
  m_answer[static_cast<std::size_t>(number)] = question.answer;
}

void BookScript::ShowQuestion(int number) {
  SetText(m_questionLabel, ShownQuestionText(QuestionAt(number), DivisionSign(), TimesSign()));
}

void BookScript::ShowNextQuestion(int number) {
  ShowQuestion(number);
  QuestionShown(world());
}

int32_t BookScript::ItemOf(int number) const {
  return number >= 0 && static_cast<std::size_t>(number) < m_items.size() ? m_items[static_cast<std::size_t>(number)]
                                                                          : -1;
}

bool BookScript::IsRightAnswer(int answer, int number) const {
  if (!ValidEntry(number, m_answer.size(), "ReturnTrueOrFalse")) return false;
  return m_answer[static_cast<std::size_t>(number)] == answer;
}

std::string BookScript::QuestionAt(int number) const {
  if (!ValidEntry(number, m_question.size(), "ReturnNowQuestion")) return {};
  return m_question[static_cast<std::size_t>(number)];
}

int32_t BookScript::RightAnswerAt(int number) const {
  if (!ValidEntry(number, m_answer.size(), "ReturnNowAnswer")) return 0;
  return m_answer[static_cast<std::size_t>(number)];
}

// --- life --------------------------------------------------------------------------------------

void BookScript::onCreate() {
  Singleton<BookScript>::onCreate();
  if (Instance() != this) return;  // a second book while one is open: it removed itself
  Init();
}

void BookScript::Init() {
  m_question.clear();
  m_answer.clear();
  m_questionIndex = 0;
  m_isEnding = false;
  ResetAnswerAndQuestion();
  ShowNextQuestion(0);
  SetText(m_answerLabel, "");
  m_clockPaused = false;
  if (ClocksRun()) {
    m_secondsLeft = ClockSeconds(m_secondsLeft);
  } else {
    // TRANSLATORS: in a book challenge, where the seconds left would count down when the parents
    // have turned the clock off; about 10 letters of room.
    SetText(m_timeLabel, Tr("No clock"));
  }
  m_bookHelps.fill(VideosOn() ? 0 : 1);
  ShowHelpStocks();
  ShowReward(m_score.shown());  // the template's line is English; this one is in the chosen language

  AdsController* ads = AdsController::Instance();
  if (ads == nullptr || !ads->IsLoaded(AdSlot::Gift))
    if (Button* gift = m_giftButton.get()) gift->object().setActive(false);
  if (!VideosOn()) HideVideoButtons(node());
}

void BookScript::HideVideoButtons(Node& node) {
  for (Node* child : node.children()) {
    const std::string& name = child->object().name();
    if (name == "Button_Watch" || name == "Button_Gift") child->object().setActive(false);
    HideVideoButtons(*child);
  }
}

std::span<const NamedMethod> BookScript::namedMethods() const {
  static const NamedMethod methods[] = {CallableByName<&BookScript::EndEvent>("EndEvent")};
  return methods;
}

void BookScript::onFrame() {
  if (m_clockPaused || !ClocksRun()) return;
  const float before = m_secondsLeft;
  m_secondsLeft = std::max(0.0f, m_secondsLeft - world().deltaTime());
  TickLastSeconds(world(), before, m_secondsLeft);
  // TRANSLATORS: the clock of a book challenge; {1} is the seconds left, two digits ("Time: 09");
  // about 10 letters of room.
  SetText(m_timeLabel, Fill(Tr("Time: {1}"), {FormatSeconds(m_secondsLeft)}));
  if (m_secondsLeft > 0.0f) return;
  if (HasCurrentQuestion()) {
    const auto index = static_cast<std::size_t>(m_questionIndex);
    AnsweredItem item;
    item.kind = BookScript::kKind;
    item.question = m_question[index];
    if (const Label* shown = m_questionLabel.get()) item.shown = shown->text;
    item.rightAnswer = std::to_string(m_answer[index]);
    QuestionTimedOut(std::move(item));
  }
  // Every question still open counts as a wrong one for the score line.
  m_score.timeUp(kBookQuestionCount - m_questionIndex);
  ShowReward(m_score.score());
  FinishIn();
}

void BookScript::FinishIn() {
  m_clockPaused = true;
  m_isEnding = true;
  EndAfterDelay(*this);
}

void BookScript::EndEvent() { EndChallenge(*this, m_score.result(kBookQuestionCount)); }

bool BookScript::HasCurrentQuestion() const {
  return !m_isEnding && m_questionIndex >= 0 &&
         static_cast<std::size_t>(m_questionIndex) < std::min(m_answer.size(), m_question.size());
}

void BookScript::ShowReward(int32_t amount) {
  // TRANSLATORS: in a book challenge, the coins its right answers will earn; {1} is a number of
  // coins and "$" the game's coin sign; about 14 letters of room.
  SetText(m_rewardLabel, Fill(TrN("Reward: {1}$", "Reward: {1}$", amount), {std::to_string(amount)}));
}

int32_t BookScript::HelpsLeft(Help help) const {
  return m_bookHelps[static_cast<std::size_t>(help)] + GameData::HelpStock(help);
}

void BookScript::ShowHelpStocks() {
  SetText(m_addTimeStockLabel, std::to_string(HelpsLeft(Help::AddTime)));
  SetText(m_changeQuestionStockLabel, std::to_string(HelpsLeft(Help::ChangeQuestion)));
  SetText(m_chooseAnswerStockLabel, std::to_string(HelpsLeft(Help::ChooseAnswer)));
}

// --- keypad ------------------------------------------------------------------------------------

void BookScript::Click_Button_Number(int number) {
  if (number < 0 || number > 9) return;  // a key only ever passes its own digit
  if (Label* answer = m_answerLabel.get()) answer->text += std::to_string(number);
}

void BookScript::Click_Button_Clear() { SetText(m_answerLabel, ""); }

void BookScript::Click_Button_Minus() {
  if (Label* answer = m_answerLabel.get(); answer && answer->text.empty()) answer->text = "-";
}

void BookScript::Click_Button_OK() {
  if (!HasCurrentQuestion()) return;
  Label* answerLabel = m_answerLabel.get();
  if (answerLabel == nullptr || answerLabel->text.empty() || answerLabel->text == "-") return;
  const std::optional<int32_t> typed = ParseAnswer(answerLabel->text);
  if (!typed) return;  // more digits than a whole number holds: the press is ignored

  const auto index = static_cast<std::size_t>(m_questionIndex);
  Toggle* toggle = m_questionMarks[index].get();
  Image* mark = toggle ? QuestionMark(*toggle) : nullptr;
  const bool right = *typed == m_answer[index];
  AnsweredItem item;
  item.kind = BookScript::kKind;
  item.question = m_question[index];
  if (const Label* shown = m_questionLabel.get()) item.shown = shown->text;
  item.rightAnswer = std::to_string(m_answer[index]);
  item.given = std::to_string(*typed);
  item.right = right;
  item.item = ItemOf(m_questionIndex);
  ReportAnswer(world(), std::move(item));
  world().service<Audio>().play(right ? "right" : "wrong");
  if (right) {
    if (mark) mark->picture = m_rightPicture;
    m_score.right();
  } else {
    if (mark) mark->picture = m_wrongPicture;
    SetText(m_rightAnswerLabels[index], std::to_string(m_answer[index]));  // a wrong answer shows the right one
    m_score.wrong();
  }
  // After the first wrong answer the line shows what the book is going to cost.
  ShowReward(m_score.shown());
  if (toggle) toggle->isOn = true;

  ++m_questionIndex;
  if (m_questionIndex < kBookQuestionCount) {
    ShowNextQuestion(m_questionIndex);
    SetText(m_answerLabel, "");
  } else {
    FinishIn();
  }
}

// --- helps -------------------------------------------------------------------------------------

template <class Effect>
void BookScript::UseHelp(Help help, const Ref<Label>& counter, Effect effect) {
  // With no question left to help with, a help would only be spent for nothing.
  if (!HasCurrentQuestion()) return;
  const int32_t left = HelpsLeft(help);
  if (left >= 1 && !m_useHelp) {
    if (int32_t& own = m_bookHelps[static_cast<std::size_t>(help)]; own > 0)
      --own;
    else if (!GameData::UseHelp(help))
      return;  // saved before it acts, so a spent help stays spent; a refused one does not act
    SetText(counter, std::to_string(HelpsLeft(help)));
    effect();
    m_useHelp = true;
    HelpSpent();
  } else if (left <= 0) {
    m_clockPaused = true;
    if (SceneObject* panel = m_moreHelpOffer.get()) panel->setActive(true);
  }
}

void BookScript::Click_Button_AddTime() {
  if (!ClocksRun()) return;  // no clock to add to: the help stays in its stock
  UseHelp(Help::AddTime, m_addTimeStockLabel, [this] { m_secondsLeft += kAddTimeSeconds; });
}

void BookScript::Click_Button_ChangeQuestion() {
  UseHelp(Help::ChangeQuestion, m_changeQuestionStockLabel, [this] {
    ChangeNowQuestion(m_questionIndex);
    ShowQuestion(m_questionIndex);
  });
}

void BookScript::Click_Button_ChooseAnswer() {
  UseHelp(Help::ChooseAnswer, m_chooseAnswerStockLabel,
          [this] { SetText(m_answerLabel, std::to_string(RightAnswerAt(m_questionIndex))); });
}

void BookScript::Click_Button_Watch() {
  if (AdsController* ads = AdsController::Instance()) ads->Show(AdSlot::Gift);
}

void BookScript::Click_Button_Gift() {
  if (AdsController* ads = AdsController::Instance()) ads->Show(AdSlot::Gift);
}

// --- pause and leaving -------------------------------------------------------------------------

void BookScript::Click_Button_Pause() { m_clockPaused = true; }

void BookScript::Click_Button_ToContinue() {
  // A finished book keeps its clock stopped: restarted, it could run out during the last 1.5 s
  // and rewrite the reward line of a book that is already decided.
  if (m_secondsLeft > 0.0f && !m_isEnding) m_clockPaused = false;
}

void BookScript::Click_Button_Home() { LeaveChallengeForHome(*this); }

ChallengeState BookScript::challengeState() const {
  ChallengeState state;
  state.kind = BookScript::kKind;
  if (const Label* question = m_questionLabel.get()) state.question = question->text;
  for (const Ref<Toggle>& toggle : m_questionMarks) state.marks.push_back(MarkShown(toggle.get(), m_wrongPicture));
  if (m_questionIndex < 0 || m_questionIndex >= static_cast<int>(m_answer.size())) return state;
  state.answer = std::to_string(RightAnswerAt(m_questionIndex));
  state.item = ItemOf(m_questionIndex);
  state.right.push_back("Button_Clear");
  for (char c : state.answer) state.right.push_back(c == '-' ? std::string("Button_Minus") : "Button_" + std::string(1, c));
  state.right.push_back("Button_OK");
  return state;
}

}  // namespace sv
