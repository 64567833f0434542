#include "parents/ParentsCorner.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "menus/SoundSettings.h"
#include "parents/FamilyPanel.h"
#include "parents/LanguagePage.h"
#include "platform/text/Translations.h"
#include "state/Family.h"
#include "state/GameData.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"
#include "state/ProgressRecord.h"

namespace sv {
namespace {


void SetText(const Ref<Label>& label, std::string text) {
  if (Label* live = label.get()) live->text = std::move(text);
}

// Where the grid's colours come from: only Just right's questions teach the model; the other
// levels' answers are counted in the record alone.
std::string LevelNote(Level level) {
  // TRANSLATORS: the parents' facts page, one line under the grid; "Just right" is the name of a
  // level on the corner's Level row.
  if (level != Level::JustRight) return Tr("Colours come from Just right's questions; this level counts in the figures.");
  // TRANSLATORS: the parents' facts page, one line under the grid: what a green (fluent) fact means.
  return Tr("Fluent: right within a few seconds 2 of the last 3 times.");
}

// TRANSLATORS: the parents' facts page, over the grid until a fact is tapped.
std::string TapAFact() { return Tr("Tap a fact to see how it went."); }

}  // namespace

bool EraseProgress() { return GameData::StartAgain(); }

void ParentsCorner::onEnable() {
  m_textsVersion = TextsVersion();
  CloseConfirm();
  Click_FactsBack();
  ShowChild();
  ShowChoices();
  ShowReport();
}

void ParentsCorner::onFrame() {
  if (TextsVersion() != m_textsVersion && m_rebuildTemplate) {
    m_textsVersion = TextsVersion();
    world().clone(m_rebuildTemplate);
    object().remove();
    return;
  }
  if (Slider* bar = m_eraseSlider.get())
    if (HoldButton* erase = m_eraseButton.get()) bar->setValue(erase->progress());
}

void ParentsCorner::Click_Choice(std::string key, int32_t value) {
  if (!SaveSetting(key, value)) return;
  if (key == settingkeys::kVideos)
    if (AdsController* ads = AdsController::Instance()) ads->ApplyVideosSetting();
  ShowChoices();
  if (key == settingkeys::kSigns || key == settingkeys::kGoal || key == settingkeys::kLevel ||
      key == settingkeys::kReach)
    ShowReport();
}

void ParentsCorner::Click_Toggle(std::string key) {
  if (SettingValue(key) < 0) return;
  SaveSetting(key, SettingValue(key) == 0 ? 1 : 0);
  ApplySoundSettings(world().service<Audio>());  // the mixer follows at once, as from the curtain
  ShowChoices();
}

void ParentsCorner::Click_Step(std::string key) {
  const auto stepper = std::find_if(m_steppers.begin(), m_steppers.end(), [&](const Stepper& s) { return s.key == key; });
  if (stepper == m_steppers.end() || stepper->values.empty()) return;
  const int32_t now = SettingValue(key);
  size_t next = 0;
  for (size_t i = 0; i < stepper->values.size(); ++i)
    if (stepper->values[i].first == now) next = (i + 1) % stepper->values.size();
  const int32_t value = stepper->values[next].first;
  if (key == settingkeys::kAge)
    ChangeChildAge(value);
  else
    SaveSetting(key, value);
  ShowChoices();
  ShowReport();
}

void ParentsCorner::ShowChoices() {
  for (const Stepper& stepper : m_steppers)
    if (Label* caption = stepper.caption.get()) {
      caption->text = "?";  // a value none of its captions stands for: the age nobody told
      for (const auto& [value, text] : stepper.values)
        if (value == SettingValue(stepper.key)) caption->text = text;
    }
  for (const Choice& choice : m_choices)
    if (Image* face = choice.face.get())
      face->color = ShownSettingValue(choice.key) == choice.value ? m_pickedColor : m_unpickedColor;
  for (const Choice& toggle : m_toggles)
    if (Image* face = toggle.face.get()) face->color = SettingValue(toggle.key) == 1 ? m_pickedColor : m_unpickedColor;
}

void ParentsCorner::ShowReport() { ShowReportOf(ReadProgressDays(), CurrentLearner()); }

void ParentsCorner::ShowReportOf(const std::vector<DayRecord>& days, const LearnerModel& model) {
  m_model = model;
  const ProgressReport report = MakeProgressReport(days, ProgressToday(), FluentFacts(model));
  // The scale's top: a round ten above the most fluent day, so the line never touches the top.
  int32_t most = 0;
  for (int32_t count : report.fluent) most = std::max(most, count);
  const int32_t top = (most / 10 + 1) * 10;
  auto place = [&](size_t i) {
    const float x = m_lineWidth * static_cast<float>(i) / static_cast<float>(kReportDays - 1);
    const float y = m_lineHeight * static_cast<float>(std::max(report.fluent[i], 0)) / static_cast<float>(top);
    return Vec2(m_lineInset + x, -(m_lineInset + y));
  };
  for (size_t i = 0; i < m_points.size(); ++i) {
    const DayPoint& point = m_points[i];
    const bool known = report.fluent[i] >= 0;
    if (Rect* dot = point.dot.get()) {
      dot->position = place(i);
      dot->object().setActive(known);
    }
    const bool joined = known && i + 1 < m_points.size();
    for (size_t j = 0; j < point.join.size(); ++j)
      if (Rect* join = point.join[j].get()) {
        const float along = static_cast<float>(j + 1) / static_cast<float>(point.join.size() + 1);
        if (joined) join->position = place(i) + (place(i + 1) - place(i)) * along;
        join->object().setActive(joined);
      }
    SetText(point.date, std::to_string(DayOfMonth(report.days[i].day)));
  }
  SetText(m_scaleLabel, std::to_string(top));
  SetText(m_fluentLabel, FluentInWords(report));
  SetText(m_goalLabel, GoalInWords(report.days.back(), static_cast<DailyGoal>(GameData::m_setting_Goal)));
  SetText(m_weekLabel, WeekInWords(report, OperationsOfLevel(CurrentLevel(), CurrentReach())));
  SetText(m_timeAndCoinsLabel, TimeAndCoinsInWords(report));
  // The page opens on the first table the child has met.
  m_sign = FactSign::Plus;
  m_table = 0;
  bool found = false;
  for (int32_t sign = 0; sign < kFactSigns && !found; ++sign)
    for (int32_t table = 0; table < kFactTables && !found; ++table)
      if (TableMet(m_model, static_cast<FactSign>(sign), table)) {
        m_sign = static_cast<FactSign>(sign);
        m_table = table;
        found = true;
      }
  SetText(m_historyLabel, TapAFact());
  SetText(m_operationsLabel, OperationsInWords(report, DivisionSign(), TimesSign()));
  ShowGrid();
}

void ParentsCorner::ShowGrid() {
  for (size_t sign = 0; sign < m_signTabs.size(); ++sign)
    if (Image* face = m_signTabs[sign].get())
      face->color = static_cast<FactSign>(sign) == m_sign ? m_tabColor : m_unpickedColor;
  bool any = false;
  for (size_t table = 0; table < m_tableTabs.size(); ++table)
    if (Image* face = m_tableTabs[table].get()) {
      const bool met = TableMet(m_model, m_sign, static_cast<int32_t>(table));
      any |= met;
      face->object().setActive(met);
      face->color = static_cast<int32_t>(table) == m_table ? m_tabColor : m_unpickedColor;
    }
  const bool shown = any && TableMet(m_model, m_sign, m_table);
  const auto items = FactTable(m_sign, m_table);
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const FactCell& cell = m_cells[i];
    if (Image* face = cell.face.get()) {
      face->object().setActive(shown);
      face->color = m_masteryColors[static_cast<size_t>(m_model.mastery(items[i]))];
    }
    SetText(cell.caption, FactText(items[i]));
  }
  // TRANSLATORS: the parents' facts page, one line under the grid, for a sign with no fact met yet.
  SetText(m_gridNoteLabel, any ? LevelNote(CurrentLevel()) : Tr("No facts of this sign met yet: they fill in as the child answers them."));
}

void ParentsCorner::Click_Facts() {
  if (SceneObject* page = m_factsPanel.get()) page->setActive(true);
  ShowGrid();
}

void ParentsCorner::Click_FactsBack() {
  if (SceneObject* page = m_factsPanel.get()) page->setActive(false);
}

void ParentsCorner::Click_Sign(int32_t sign) {
  if (sign < 0 || sign >= kFactSigns) return;
  m_sign = static_cast<FactSign>(sign);
  // The sign's first table met, so a tap never lands on an empty page.
  m_table = 0;
  for (int32_t table = kFactTables - 1; table >= 0; --table)
    if (TableMet(m_model, m_sign, table)) m_table = table;
  SetText(m_historyLabel, TapAFact());
  ShowGrid();
}

void ParentsCorner::Click_Table(int32_t table) {
  if (table < 0 || table >= kFactTables) return;
  m_table = table;
  SetText(m_historyLabel, TapAFact());
  ShowGrid();
}

void ParentsCorner::Click_Fact(int32_t index) {
  if (index < 0 || index >= kFactsPerTable) return;
  SetText(m_historyLabel, FactHistoryInWords(m_model, FactTable(m_sign, m_table)[static_cast<size_t>(index)]));
}

void ParentsCorner::Click_StartAgain() {
  SetText(m_eraseNoteLabel, "");
  if (SceneObject* confirm = m_confirmPanel.get()) confirm->setActive(true);
}

void ParentsCorner::Held_Erase() {
  if (!EraseProgress()) {
    // The card stays open, so the parent sees that the progress is all still there.
    SetText(m_eraseNoteLabel, Tr(kNothingErased));
    return;
  }
  CloseConfirm();
  ShowReport();
}

void ParentsCorner::Tapped_Erase() {
  // TRANSLATORS: Start again's card, after a tap on "Hold to erase": only a long press erases.
  SetText(m_eraseNoteLabel, Tr("Hold the button to erase"));
}

void ParentsCorner::Click_StartAgainNo() { CloseConfirm(); }

void ParentsCorner::CloseConfirm() {
  if (SceneObject* confirm = m_confirmPanel.get()) confirm->setActive(false);
  SetText(m_eraseNoteLabel, "");
}

void ParentsCorner::Click_Close() { object().remove(); }

void ParentsCorner::ShowChild() {
  // TRANSLATORS: the corner's button opening the family's children (when the child playing has
  // no name), about 10 letters wide.
  std::string name = Tr("Children");
  for (const family::Child& child : family::Children())
    if (child.slot == family::PlayingSlot() && !child.name.empty()) name = ShownChildName(child.name);
  SetText(m_childLabel, name);
}

void ParentsCorner::Click_Family() {
  if (!m_familyTemplate) return;
  SceneObject& panel = world().clone(m_familyTemplate);
  if (FamilyPanel* family = panel.get<FamilyPanel>())
    family->m_onChanged = [self = Ref<ParentsCorner>(this)] {
      if (ParentsCorner* corner = self.get()) {
        corner->ShowChild();
        corner->ShowChoices();
        corner->ShowReport();
      }
    };
}

void ParentsCorner::Click_Language() {
  if (!m_languageTemplate) return;
  SceneObject& panel = world().clone(m_languageTemplate);
  LanguagePage* page = panel.get<LanguagePage>();
  if (page == nullptr) return;
  page->m_pickedColor = m_pickedColor;
  page->m_unpickedColor = m_unpickedColor;
  page->ShowPicked();
  page->m_onChanged = [self = Ref<ParentsCorner>(this)] {
    if (ParentsCorner* corner = self.get()) {
      corner->ShowChoices();  // the signs the language brought
      corner->ShowReport();
    }
  };
}

}  // namespace sv
