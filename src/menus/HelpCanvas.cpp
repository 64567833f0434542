#include "menus/HelpCanvas.h"

#include "state/GameData.h"

namespace sv {

void HelpCanvas::onStart() {
  if (GameData::TakeFirstHelpShowing()) return;
  Click_CloseHelp();
}

void HelpCanvas::Click_CloseHelp() {
  if (SceneObject* radar = m_radar.get()) radar->setActive(true);
  object().setActive(false);
}

}  // namespace sv
