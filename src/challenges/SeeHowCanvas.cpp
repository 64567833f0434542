#include "challenges/SeeHowCanvas.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {

// A long caption on two lines, broken between its sentences (else its words) nearest the
// middle, so that it stays large instead of shrinking to fit one line.
std::string TwoLines(const std::string& words) {
  constexpr std::size_t kOneLine = 48;
  if (words.size() <= kOneLine) return words;
  const std::size_t middle = words.size() / 2;
  auto off = [middle](std::size_t i) { return i > middle ? i - middle : middle - i; };
  std::size_t best = std::string::npos;
  for (const std::string_view gap : {". ", ": ", " "}) {
    for (std::size_t at = words.find(gap); at != std::string::npos; at = words.find(gap, at + 1)) {
      const std::size_t space = at + gap.size() - 1;
      if (best == std::string::npos || off(space) < off(best)) best = space;
    }
    if (best != std::string::npos && off(best) < words.size() / 4) break;  // near enough the middle
  }
  if (best == std::string::npos) return words;
  std::string lines = words;
  lines[best] = '\n';
  return lines;
}

}  // namespace

void SeeHowCanvas::Show(const AnsweredItem& missed) {
  m_picture = MakeSeeHow(missed.question, DivisionSign(), TimesSign());
  m_step = 0;
  if (Label* question = m_questionLabel.get())
    question->text = (missed.shown.empty() ? missed.question : missed.shown) + " = " + missed.rightAnswer;
  if (m_picture.kind == SeeHowKind::None) {
    // Nothing to draw (never for a question the game asks): the right answer still stands there.
    DebugLog::Warn("no picture for the missed question \"" + missed.question + "\"");
    SeeHowStep answer;
    // TRANSLATORS: shown and read aloud to a young child under a missed question when there is no
    // picture for it; {1} is the right answer, a number.
    answer.words = Fill(Tr("The answer is {1}."), {missed.rightAnswer});
    m_picture.steps.push_back(answer);
  }
  ShowStep();
}

void SeeHowCanvas::ShowStep() {
  if (m_step >= m_picture.steps.size()) return;
  const SeeHowStep& step = m_picture.steps[m_step];
  if (SceneObject* area = m_Object_Picture.get()) {
    for (Node* child : area->node().children()) child->object().remove();
    if (m_paint && m_picture.kind != SeeHowKind::None) m_paint(world(), area->node(), m_picture, m_step);
  }
  if (Label* words = m_Text_Words.get()) words->text = TwoLines(step.words);
  if (Button* next = m_Button_Next.get()) next->object().setActive(m_step + 1 < m_picture.steps.size());
  world().service<Audio>().say(step.words);
}

void SeeHowCanvas::Click_Button_Next() {
  if (m_step + 1 >= m_picture.steps.size()) return;
  ++m_step;
  ShowStep();
}

void SeeHowCanvas::Click_Button_Close() { object().remove(); }

void SeeHowList::Show(std::vector<AnsweredItem> missed) {
  m_missed = std::move(missed);
  if (m_missed.size() > kShown) m_missed.resize(kShown);
  if (SceneObject* list = m_Object_List.get()) {
    list->setActive(!m_missed.empty());
    if (Rect* rect = list->get<Rect>(); rect && !m_missed.empty()) rect->size.y = m_listHeights[m_missed.size() - 1];
  }
  for (std::size_t row = 0; row < kShown; ++row) {
    const bool shown = row < m_missed.size();
    if (SceneObject* object = m_rows[row].get()) object->setActive(shown);
    if (Label* question = m_questions[row].get(); question && shown)
      question->text = m_missed[row].shown.empty() ? m_missed[row].question : m_missed[row].shown;
  }
}

void SeeHowList::Click_Button_SeeHow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_missed.size() || !m_seeHowScreen) return;
  SceneObject& screen = world().clone(m_seeHowScreen, object().node().parent());
  if (SeeHowCanvas* canvas = screen.get<SeeHowCanvas>()) canvas->Show(m_missed[static_cast<std::size_t>(row)]);
}

}  // namespace sv
