#include "challenges/ChallengeExit.h"

#include "challenges/EndCanvas.h"
#include "scenes/SceneIndices.h"
#include "state/GameData.h"
#include "town/UIManager.h"

namespace sv {

void LeaveChallengeForHome(Component& challenge) {
  GameData::Pay(kChallengeHomePrice);
  if (UIManager* hud = UIManager::Instance()) hud->ShowMoney();
  World& world = challenge.world();
  world.setTimeScale(1.0f);
  challenge.object().remove();
  world.loadScene(kStartMenuBuildIndex);
}

void EndChallenge(Component& challenge, ChallengeResult result) {
  OpenResultPanel(challenge.world(), result);
  challenge.object().remove();
}

Image* QuestionMark(Toggle& toggle) {
  if (Node* background = toggle.node().child(0))
    if (Node* mark = background->child(0))
      if (Image* image = mark->object().get<Image>()) return image;
  return toggle.graphic.get();
}

}  // namespace sv
