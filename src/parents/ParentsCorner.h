// The parents' corner, behind the gate: one screen of big settings (level, the child's age and
// how far Just right may go, time, videos, division sign, steering, the map's turning, sound,
// music, voice, start again) and the progress report: the facts fluent over the last 14 days as a
// line, today's goal, the week in words, and a page of the facts' grid (one table at a time, a
// tap on a fact showing its history).
//
// Every choice is a button that picks one value of one setting; the picked one is drawn
// green. The age and the reach are one button each that steps to the next value and shows the
// one in use. A change is saved at once (write-through), like all progress.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "learning/LearnerModel.h"
#include "parents/FactGrid.h"
#include "parents/ProgressReport.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Translations.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Widgets.h"

namespace sv {

class ParentsCorner : public Component {
 public:
  struct Choice {
    std::string key;  // the setting's key (ParentSettings.h)
    int32_t value;
    Ref<Image> face;  // the button's face, recoloured when picked
  };
  // A button that steps through a setting's values, showing the one in use.
  struct Stepper {
    std::string key;
    std::vector<std::pair<int32_t, std::string>> values;  // in the order a tap steps, with captions
    Ref<Label> caption;
  };
  // One day of the line of fluent facts: its dot, the dots that join it to the next day's, and
  // the day of the month under it.
  static constexpr int kJoinDots = 5;
  struct DayPoint {
    Ref<Rect> dot;
    std::array<Ref<Rect>, kJoinDots> join;
    Ref<Label> date;
  };
  struct FactCell {
    Ref<Image> face;  // coloured by the fact's mastery
    Ref<Label> caption;
  };

  // --- set by the template ---
  std::vector<Choice> m_choices;
  std::vector<Choice> m_toggles;      // on/off settings: one button each, value unused
  std::vector<Stepper> m_steppers;
  Ref<SceneObject> m_confirmPanel;    // Start again's second question
  Ref<HoldButton> m_eraseButton;      // in it: erases once held (a tap never does)
  Ref<Slider> m_eraseSlider;          // how far the hold has come
  Ref<Label> m_eraseNoteLabel;        // how to erase, or that nothing could be erased
  std::array<DayPoint, kReportDays> m_points;
  float m_lineWidth = 700.0f;   // reference pixels from the first day's dot to the last
  float m_lineHeight = 200.0f;  // reference pixels from none fluent to the top of the scale
  float m_lineInset = 0.0f;     // from the chart's bottom-left corner to the first day's dot at none
  Color m_pickedColor;    // scene: the face of the value in use
  Color m_unpickedColor;  // scene: the other values' faces
  Color m_tabColor;       // scene: the facts' page's tab in use
  Ref<Label> m_weekLabel;
  Ref<Label> m_timeAndCoinsLabel;
  Ref<Label> m_fluentLabel;  // the line's count in words
  Ref<Label> m_scaleLabel;   // what the top of the line's scale stands for
  Ref<Label> m_goalLabel;    // today's goal, done or not
  // The facts' page: a tab per sign, a tab per table the child has met, the table's facts.
  Ref<SceneObject> m_factsPanel;
  std::array<Ref<Image>, kFactSigns> m_signTabs;
  std::array<Ref<Image>, kFactTables> m_tableTabs;
  std::array<FactCell, kFactsPerTable> m_cells;
  Ref<Label> m_historyLabel;  // the tapped fact's history
  Ref<Label> m_gridNoteLabel;    // where the colours come from, or that the sign has none met yet
  Ref<Label> m_operationsLabel;  // the fortnight by sign
  std::array<Color, 3> m_masteryColors;  // scene: new, practising, fluent
  Template m_familyTemplate;  // the children (parents/FamilyPanel.h)
  Ref<Label> m_childLabel;    // whose settings and report the corner shows
  Template m_languageTemplate;  // the languages (parents/LanguagePage.h)
  // The corner itself, built again in place when the texts change language (a new language's
  // catalogue may arrive a little after the tap, on the web).
  Template m_rebuildTemplate;

  void Click_Choice(std::string key, int32_t value);
  // Turns an on/off setting (sound, music, voice) the other way.
  void Click_Toggle(std::string key);
  // Steps a stepper's setting to its next value (from one not among its values, to the first).
  // A new age moves the learning model's stages and start to it (state/LearnerProgress.h).
  void Click_Step(std::string key);
  // Start again asks once more; only holding "Hold to erase" erases, a tap on it says so. When
  // the erase cannot be saved, nothing is erased: the question stays, saying so.
  void Click_StartAgain();
  void Held_Erase();
  void Tapped_Erase();
  void Click_StartAgainNo();
  void Click_Close();
  // The facts' page: opened from the report, a sign and a table picked, a fact tapped.
  void Click_Facts();
  void Click_FactsBack();
  void Click_Sign(int32_t sign);
  void Click_Table(int32_t table);
  void Click_Fact(int32_t index);
  // The children: add, rename, re-picture, remove, and pick whose settings and report show.
  void Click_Family();
  void Click_Language();

  void ShowChoices();
  // The report of the child who plays (the saved record and learning model).
  void ShowReport();
  // The report of one child's saved days and model.
  void ShowReportOf(const std::vector<DayRecord>& days, const LearnerModel& model);
  void ShowGrid();
  FactSign shownSign() const { return m_sign; }
  int32_t shownTable() const { return m_table; }
  void ShowChild();

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  void CloseConfirm();

  // The texts' version the corner was built with: a change builds it again.
  uint32_t m_textsVersion = 0;
  LearnerModel m_model;  // the one the report shows
  FactSign m_sign = FactSign::Plus;
  int32_t m_table = 0;
};

// Erases the child's progress (money, helps, plot, builds, character, the first-visit help and
// the report) as one saved unit with a newly drawn plot, then loads it again, so that the next
// visit starts like a new installation. The parent's settings stay. False, with nothing erased,
// when the store refused the unit.
bool EraseProgress();

// What the confirm card says when the erase could not be saved.
// TRANSLATORS: Start again's card, when the store refused the erase.
inline constexpr const char* kNothingErased = TR_NOOP("Progress can't be saved right now: nothing was erased.");

}  // namespace sv
