#include "town/UIManager.h"

#include <string>

#include "state/GameData.h"

namespace sv {

void UIManager::ShowMoney() {
  if (Label* label = m_Text_Money.get()) label->text = std::to_string(GameData::m_now_Money);
}

void UIManager::Click_Button_Pause() {
  world().setTimeScale(world().timeScale() > 0.9f ? 0.0f : 1.0f);
  if (SceneObject* curtain = m_pauseCurtain.get()) curtain->setActive(world().timeScale() == 0.0f);
}

void UIManager::Click_Button_ChangeScene(int scene) {
  world().setTimeScale(1.0f);
  world().loadScene(scene);
}

}  // namespace sv
