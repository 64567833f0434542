#include "town/CharacterAction.h"

#include <string>

#include "character/CharacterMovement.h"
#include "platform/services/DebugLog.h"
#include "town/GamePlay.h"
#include "town/UIManager.h"

namespace sv {
namespace {

constexpr float kBuildReach = 5.0f;

template <class Method>
void Subscribe(const Ref<Button>& button, CharacterAction& owner, Method method) {
  if (Button* b = button.get())
    b->addListener([ref = Ref<CharacterAction>(owner), method] {
      if (CharacterAction* live = ref.get()) (live->*method)();
    });
}

}  // namespace

void CharacterAction::Init() {
  Subscribe(m_buttonMain.m_button_Take, *this, &CharacterAction::Click_Button_Take);
  Subscribe(m_buttonMain.m_button_Build, *this, &CharacterAction::Click_Button_Build);
  Subscribe(m_buttonMain.m_button_Map, *this, &CharacterAction::Click_Button_Map);
}

void CharacterAction::onPhysicsStep() {
  Button* build = m_buttonMain.m_button_Build.get();
  GamePlay* town = GamePlay::Instance();
  Node* plot = town ? town->PlayerPlot() : nullptr;
  if (!build || !plot || !plot->child(0)) return;
  const float distance = glm::distance(node().position(), plot->child(0)->position());
  SceneObject& button = build->object();
  if (distance < kBuildReach && !button.activeSelf())
    button.setActive(true);
  else if (distance >= kBuildReach && button.activeSelf())
    button.setActive(false);
}

void CharacterAction::Click_Button_Take() {
  CharacterCollision* near = m_characterCollision.get();
  if (!near) return;
  // With carriers of several kinds in reach the first kind of the table opens, while the
  // carrier found last gives up its mission.
  const MissionKindInfo* taken = nullptr;
  for (const MissionKindInfo& kind : MissionKinds())
    if (near->isNear(kind.kind)) {
      taken = &kind;
      break;
    }
  if (taken == nullptr) return;
  const size_t index = MissionKindIndex(taken->kind);
  if (index < m_challenges.size() && m_challenges[index])
    world().clone(m_challenges[index]);
  else
    DebugLog::Error(std::string("Take has no challenge for a ") + taken->dumpName + " mission");
  near->Reset_Game();
  near->forget(taken->kind);
  if (UIManager* hud = UIManager::Instance())
    if (SceneObject* radar = hud->m_Object_Radar.get()) radar->setActive(false);
  if (GamePlay* town = GamePlay::Instance()) {
    --town->m_number_PlayNow;
    town->CheckToCreateNewMission();
  }
}

void CharacterAction::Click_Button_Build() {
  UIManager* hud = UIManager::Instance();
  if (!hud || !m_canvas_Builder) {
    DebugLog::Error("the build menu cannot open: the town interface or its template is missing");
    return;
  }
  world().clone(m_canvas_Builder, hud->m_uiParent.get());
  if (CharacterMovement* movement = CharacterMovement::Instance()) {
    if (SceneObject* radar = movement->m_Object_Radar.get()) radar->setActive(false);
    movement->setEnabled(false);
  }
}

void CharacterAction::Click_Button_Map() {}

}  // namespace sv
