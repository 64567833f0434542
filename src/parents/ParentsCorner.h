// The parents' corner, behind the gate: one screen of big settings (level, time, videos,
// division sign, sound, music, voice, start again) and the progress report of the last 14
// days, as a bar chart and in words.
//
// Every choice is a button that picks one value of one setting; the picked one is drawn
// green. A change is saved at once (write-through), like all progress.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "parents/ProgressReport.h"
#include "platform/core/World.h"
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
  struct DayColumn {
    Ref<Rect> asked;    // the day's questions
    Ref<Rect> right;    // the right ones, over the questions' bar
    Ref<Rect> minutes;  // time played, beside it
    Ref<Label> date;    // the day of the month
  };

  // --- set by the template ---
  std::vector<Choice> m_choices;
  std::vector<Choice> m_toggles;      // on/off settings: one button each, value unused
  Ref<SceneObject> m_Object_Confirm;  // Start again's second question
  // On it: why nothing was erased, when saving refused.
  Ref<Label> m_Text_StartAgainFailed;
  std::array<DayColumn, kReportDays> m_columns;
  float m_barHeight = 300.0f;  // reference pixels of the tallest bar
  Color m_pickedColor;    // scene: the face of the value in use
  Color m_unpickedColor;  // scene: the other values' faces
  Ref<Label> m_Text_Week;
  Ref<Label> m_Text_Operations;
  Ref<Label> m_Text_TimeAndCoins;
  Ref<Label> m_Text_Scale;  // what the tallest bar stands for

  void Click_Choice(std::string key, int32_t value);
  // Turns an on/off setting (sound, music, voice) the other way.
  void Click_Toggle(std::string key);
  // Start again asks once more; only Yes erases. When the erase cannot be saved, nothing is
  // erased: the question stays, saying so.
  void Click_StartAgain();
  void Click_StartAgainYes();
  void Click_StartAgainNo();
  void Click_Close();

  void ShowChoices();
  void ShowReport();

 protected:
  void onEnable() override;
};

// Erases the child's progress (money, helps, plot, builds, character, the first-visit help and
// the report) as one saved unit with a newly drawn plot, then loads it again, so that the next
// visit starts like a new installation. The parent's settings stay. False, with nothing erased,
// when the store refused the unit.
bool EraseProgress();

// What the confirm card says when the erase could not be saved.
inline constexpr const char* kNothingErased = "Progress can't be saved right now: nothing was erased.";

}  // namespace sv
