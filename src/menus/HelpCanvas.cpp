#include "menus/HelpCanvas.h"

#include "platform/services/Preferences.h"

namespace sv {

void HelpCanvas::onStart() {
  if (Preferences::GetInt("IsHelp", 0) == 0) {
    Preferences::SetInt("IsHelp", 1);
    return;
  }
  Click_CloseHelp();
}

void HelpCanvas::Click_CloseHelp() {
  if (SceneObject* radar = m_radar.get()) radar->setActive(true);
  object().setActive(false);
}

}  // namespace sv
