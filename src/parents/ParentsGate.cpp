#include "parents/ParentsGate.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "maths/SpokenQuestion.h"
#include "platform/services/SharedRandom.h"
#include "platform/text/Translations.h"
#include "state/GateLock.h"

namespace sv {
namespace {

void SetText(const Ref<Label>& label, std::string text) {
  if (Label* live = label.get()) live->text = std::move(text);
}

}  // namespace

std::string ParentsGate::QuestionFor(int32_t left, int32_t right) {
  // TRANSLATORS: the parents' gate's question, read by a grown-up; {1} and {2} are two-digit
  // numbers written in words ("forty-seven"), so that a reading child cannot answer at a glance.
  return Fill(Tr("What is {1} times {2}?"), {NumberWords(left), NumberWords(right)});
}

int32_t ParentsGate::DrawFactor() {
  for (;;) {
    const int32_t factor = SharedRandom::Range(kLowest, kHighest + 1);
    if (factor % 10 != 0 && factor % 11 != 0) return factor;
  }
}

std::string ParentsGate::CountdownFor(double seconds) {
  const long long whole = static_cast<long long>(std::ceil(std::fmax(0.0, seconds)));
  char time[32];
  if (whole >= 3600)
    std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(time, sizeof time, "%lld:%02lld", whole / 60, whole % 60);
  // TRANSLATORS: the locked parents' gate, counting down; {1} is the time left ("0:59", "1:04:05").
  return Fill(Tr("Try again in {1}"), {time});
}

void ParentsGate::onEnable() {
  m_locked = gatelock::SecondsLocked() > 0.0;
  if (m_locked) {
    ShowLock();
    return;
  }
  SetKeysOpen(true);
  if (m_left == 0) AskNewQuestion();
  ShowTries();
}

void ParentsGate::onFrame() {
  if (m_locked || gatelock::SecondsLocked() > 0.0) ShowLock();
}

void ParentsGate::ShowLock() {
  const double left = gatelock::SecondsLocked();
  if (left > 0.0) {
    m_locked = true;
    SetKeysOpen(false);
    SetText(m_questionLabel, CountdownFor(left));
    SetText(m_typedLabel, "");
    // TRANSLATORS: beside the parents' gate's answer box while it is locked; about 10 letters.
    SetText(m_triesLabel, Tr("Locked"));
    return;
  }
  m_locked = false;
  SetKeysOpen(true);
  AskNewQuestion();
  ShowTries();
}

void ParentsGate::SetKeysOpen(bool open) {
  for (const Key& key : m_keys) {
    Button* button = key.button.get();
    if (button == nullptr) continue;
    button->interactable = open;
    if (Image* face = button->object().get<Image>()) face->color = open ? key.color : m_lockedColor;
  }
}

void ParentsGate::AskNewQuestion() {
  m_left = DrawFactor();
  m_right = DrawFactor();
  SetText(m_questionLabel, QuestionFor(m_left, m_right));
  SetText(m_typedLabel, "");
}

void ParentsGate::ShowTries() {
  const int32_t tries = gatelock::TriesLeft();
  if (tries == 1) {
    // TRANSLATORS: beside the parents' gate's answer box, about 10 letters: one wrong answer more
    // locks the gate.
    SetText(m_triesLabel, Tr("Last try"));
    return;
  }
  // TRANSLATORS: beside the parents' gate's answer box, about 10 letters: how many answers may
  // still be given before a wrong one locks the gate (never one: "Last try" says that).
  SetText(m_triesLabel, Fill(TrN("{1} try", "{1} tries", tries), {std::to_string(tries)}));
}

void ParentsGate::Click_Digit(int digit) {
  Label* typed = m_typedLabel.get();
  if (m_locked || typed == nullptr || digit < 0 || digit > 9 || typed->text.size() >= kLongestTyped) return;
  typed->text += static_cast<char>('0' + digit);
}

void ParentsGate::Click_Clear() {
  if (!m_locked) SetText(m_typedLabel, "");
}

void ParentsGate::Click_OK() {
  Label* typed = m_typedLabel.get();
  if (m_locked || typed == nullptr || typed->text.empty()) return;
  // The lock is checked again here: another gate (or a restart) may have locked it meanwhile.
  if (gatelock::SecondsLocked() > 0.0) {
    ShowLock();
    return;
  }
  if (typed->text == std::to_string(answer())) {
    gatelock::NoteRightAnswer();
    std::function<void()> passed = std::move(m_onPassed);
    m_onPassed = nullptr;
    object().remove();
    if (passed) passed();
    return;
  }
  if (gatelock::NoteWrongAnswer()) {
    ShowLock();
    return;
  }
  AskNewQuestion();
  ShowTries();
}

void ParentsGate::Click_Close() { object().remove(); }

}  // namespace sv
