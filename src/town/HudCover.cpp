#include "town/HudCover.h"

#include "town/UIManager.h"

namespace sv {

void HudCover::Cover(bool on) {
  if (on == m_covering) return;
  m_covering = on;
  if (UIManager* hud = UIManager::Instance()) hud->CoverHud(on);
}

}  // namespace sv
