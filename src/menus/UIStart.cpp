#include "menus/UIStart.h"

#include <utility>

#include "ads/AdsController.h"
#include "menus/ChildChooser.h"
#include "menus/FirstStart.h"
#include "parents/ParentsGate.h"
#include "platform/services/DebugLog.h"
#include "platform/services/ExternalLink.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"
#include "platform/text/Translations.h"
#include "state/Family.h"
#include "state/GameData.h"

namespace sv {

std::string StoreLinkFor(const std::string& applicationId) {
  if (!settings::IsValidApplicationId(applicationId)) {
    DebugLog::Error("the application id \"" + applicationId + "\" (" + Settings::VariableFor(settings::kApplicationId) +
                    ") is not a package name such as \"com.sumville.mathtown\"; the store page is not opened");
    return {};
  }
  return "market://details?id=" + applicationId;
}

void UIStart::onStart() {
  m_textsVersion = TextsVersion();
  GameData::Load();
  const bool several = family::Children().size() > 1;
  if (SceneObject* notMe = m_notMeButton.get()) notMe->setActive(several);
  if (several && !ChildChosenThisRun() && m_childChooser) {
    OpenChooser();
    return;
  }
  ChildKnown();
}

void UIStart::OpenChooser() {
  SceneObject& panel = world().clone(m_childChooser);
  if (ChildChooser* chooser = panel.get<ChildChooser>())
    chooser->m_onChosen = [self = Ref<UIStart>(this)] {
      if (UIStart* start = self.get()) start->ChildKnown();
    };
}

void UIStart::ChildKnown() {
  m_knownSlot = family::PlayingSlot();
  if (SceneObject* character = m_characterMove.get(); character && character->activeSelf()) {
    // The stage shows the character of the child who plays now.
    character->setActive(false);
    character->setActive(true);
  }
  if (m_canvas_Age && !m_ageCard && AsksAgeNow(Preferences::Store().entries())) m_ageCard = world().clone(m_canvas_Age);
}

void UIStart::Click_Button_NotMe() {
  if (m_childChooser) OpenChooser();
}

void UIStart::onFrame() {
  UpdateGiftButton();
  FollowFamily();
  FollowTexts();
}

void UIStart::FollowTexts() {
  if (TextsVersion() == m_textsVersion || world().sceneChangePending()) return;
  for (const char* panel : {"Panel_ParentsGate", "Panel_ParentsCorner"})
    if (world().findObject(panel)) return;
  m_textsVersion = TextsVersion();
  world().loadScene(world().sceneBuildIndex());
}

void UIStart::FollowFamily() {
  if (m_knownSlot < 0 || m_knownSlot == family::PlayingSlot()) return;
  if (SceneObject* notMe = m_notMeButton.get()) notMe->setActive(family::Children().size() > 1);
  ChildKnown();
}

void UIStart::UpdateGiftButton() {
  SceneObject* button = m_giftButton.get();
  AdsController* ads = AdsController::Instance();
  // Without the controller the button keeps the state the scene gave it.
  if (button == nullptr || ads == nullptr) return;
  const bool loaded = ads->IsLoaded(AdSlot::Gift_Start);
  if (button->activeSelf() && !loaded) button->setActive(false);
  if (!button->activeSelf() && loaded) button->setActive(true);
}

void UIStart::Click_Button_Play(std::string str) {
  if (SceneObject* character = m_characterMove.get()) character->setActive(false);
  Event_ChangeScene(std::move(str));
}

void UIStart::Click_Button_Shop() { world().clone(m_shopTemplate); }

void UIStart::Click_Button_Gift() { world().clone(m_giftTemplate); }

void UIStart::Click_button_Rate() {
  OpenGate([] {
    const std::string link = StoreLinkFor(settings::ApplicationId());
    if (!link.empty()) OpenExternalLink(link);
  });
}

void UIStart::Click_Button_Parents() {
  OpenGate([self = Ref<UIStart>(this)] {
    if (UIStart* start = self.get()) start->world().clone(start->m_parentsCornerTemplate);
  });
}

void UIStart::OpenGate(std::function<void()> passed) {
  if (!m_parentsGateTemplate) {
    DebugLog::Warn("UIStart has no m_parentsGateTemplate set in its scene: what the gate guards stays closed");
    return;
  }
  SceneObject& panel = world().clone(m_parentsGateTemplate);
  if (ParentsGate* gate = panel.get<ParentsGate>()) gate->m_onPassed = std::move(passed);
}

}  // namespace sv
