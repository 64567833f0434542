#include "challenges/ChallengeExit.h"

#include "challenges/EndCanvas.h"
#include "platform/services/Preferences.h"
#include "scenes/SceneIndices.h"
#include "state/GameData.h"
#include "town/UIManager.h"

namespace sv {

void LeaveChallengeForHome(Component& challenge) {
  GameData::m_now_Money -= kChallengeHomePrice;
  Preferences::SetInt("m_now_Money", GameData::m_now_Money);
  if (UIManager* hud = UIManager::Instance()) hud->ShowMoney();
  World& world = challenge.world();
  world.setTimeScale(1.0f);
  challenge.object().remove();
  world.loadScene(kStartMenuBuildIndex);
}

void EndChallenge(Component& challenge, int32_t score, int32_t penalty) {
  OpenResultPanel(challenge.world(), score, penalty);
  challenge.object().remove();
}

Image* QuestionMark(Toggle& toggle) {
  if (Node* background = toggle.node().child(0))
    if (Node* mark = background->child(0))
      if (Image* image = mark->object().get<Image>()) return image;
  return toggle.graphic.get();
}

}  // namespace sv
