#include "challenges/EndCanvas.h"

#include <string>

#include "ads/AdsController.h"
#include "platform/audio/Audio.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "state/GameData.h"
#include "state/ParentSettings.h"
#include "town/UIManager.h"

namespace sv {
namespace {

void Hide(const Ref<Button>& button) {
  if (Button* b = button.get()) b->object().setActive(false);
}

}  // namespace

GentleWords GentleResultWords(int32_t rightAnswers, int32_t questions) {
  if (rightAnswers <= 0) {
    // TRANSLATORS: the big title of the result panel for a young child who got no answer right;
    // friendly, never a scolding; about 16 letters of room.
    return {Tr("Let's try again!"),
            // TRANSLATORS: under that title: the child keeps all their coins; about 24 letters.
            Tr("No coins lost.")};
  }
  if (rightAnswers >= questions) {
    // TRANSLATORS: the big title of the result panel when a young child got every answer right;
    // about 12 letters of room.
    return {Tr("All right!"),
            // TRANSLATORS: under that title, praise for a young child; about 24 letters.
            Tr("Well done!")};
  }
  // TRANSLATORS: the big title of the result panel for a young child who got some answers right:
  // {1} is how many were right, {2} how many questions there were ("3 of 5 right!"); the form
  // follows {1}; about 16 letters of room.
  return {Fill(TrN("{1} of {2} right!", "{1} of {2} right!", rightAnswers),
               {std::to_string(rightAnswers), std::to_string(questions)}),
          // TRANSLATORS: under that title, praise for a young child; about 24 letters.
          Tr("Good work!")};
}

void EndCanvas::onStart() {
  if (!VideosOn()) HideVideoButtons();
  if (AdsController* ads = AdsController::Instance()) {
    if (!ads->IsLoaded(AdSlot::Revive)) Hide(m_reviveButton);
    if (!ads->IsLoaded(AdSlot::X2)) Hide(m_doubleRewardButton);
  }
  // Gently, a single right answer is something to celebrate; only none right brings the cloud.
  const bool won = m_gentle ? m_rightAnswers > 0 : m_won;
  world().service<Audio>().play(won ? "win" : "lose");
  GentleWords words;
  if (m_gentle) {
    words = GentleResultWords(m_rightAnswers, m_questions);
  } else if (won) {
    // TRANSLATORS: the big title of a won challenge at the oldest level, in capitals; about 8
    // letters of room.
    words.title = Tr("WIN");
    // TRANSLATORS: under that title: the child earned the coins shown beside it; about 16 letters.
    words.description = Tr("You Rewarded");
  } else {
    // TRANSLATORS: the big title of a lost challenge at the oldest level, in capitals; about 8
    // letters of room.
    words.title = Tr("LOSE");
    // TRANSLATORS: under that title: the coins shown beside it are lost; about 16 letters.
    words.description = Tr("You Lose");
  }
  if (Label* title = m_titleLabel.get()) title->text = words.title;
  if (Label* description = m_descriptionLabel.get()) description->text = words.description;
  if (Image* picture = m_titleImage.get()) picture->picture = won ? m_winPicture : m_losePicture;
  ShowAmount();
}

void EndCanvas::HideVideoButtons() {
  Hide(m_reviveButton);
  Hide(m_doubleRewardButton);
}

void EndCanvas::ShowAmount() {
  if (Label* amount = m_moneyRewardLabel.get()) amount->text = std::to_string(m_reward);
}

void EndCanvas::Click_Button_Reward_X2() {
  Hide(m_doubleRewardButton);
  if (AdsController* ads = AdsController::Instance()) ads->Show(AdSlot::X2);
}

void EndCanvas::Click_Button_Revive() {
  Hide(m_reviveButton);
  if (AdsController* ads = AdsController::Instance()) ads->Show(AdSlot::Revive);
}

void EndCanvas::Event_RewardX2_Complete() {
  m_reward *= 2;
  ShowAmount();
}

void EndCanvas::Event_Revive_Complete() {
  m_reward = 0;
  ShowAmount();
}

void EndCanvas::Click_Button_Close() {
  GameData::PayResult(m_reward);
  if (UIManager* hud = UIManager::Instance()) {
    hud->ShowMoney();
    if (SceneObject* radar = hud->m_minimap.get()) radar->setActive(true);
  }
  object().remove();
}

EndCanvas* OpenResultPanel(World& world, ChallengeResult result) {
  UIManager* hud = UIManager::Instance();
  if (hud == nullptr || !hud->m_endCanvas) {
    DebugLog::Error("a challenge ended with no town interface to show its result; nothing is paid");
    return nullptr;
  }
  SceneObject& panel = world.clone(hud->m_endCanvas, hud->m_uiParent.get());
  EndCanvas* canvas = panel.get<EndCanvas>();
  if (canvas == nullptr) {
    DebugLog::Error("the result-panel template has no EndCanvas; nothing is paid");
    return nullptr;
  }
  const bool won = result.won;
  canvas->m_won = won;
  canvas->m_reward = result.amount;
  canvas->m_gentle = result.gentle;
  canvas->m_rightAnswers = result.rightAnswers;
  canvas->m_questions = result.questions;
  if (Node* inner = panel.node().find("Panel")) {
    auto hide = [inner](const char* name) {
      if (Node* button = inner->find(name)) button->object().setActive(false);
    };
    if (!result.gentle) {
      hide(won ? "Button_Revive" : "Button_Reward_X2");
    } else {
      hide("Button_Revive");  // nothing is lost to cancel
      if (result.amount <= 0) hide("Button_Reward_X2");  // nor anything to double
    }
  }
  // Not even for the frame before the panel starts: a parent said no videos.
  if (!VideosOn()) canvas->HideVideoButtons();
  return canvas;
}

}  // namespace sv
