// The town's help panel, shown on the first visit of an installation only (GameData keeps that
// it was shown). On every later visit it hides itself at once and shows the minimap.
#pragma once

#include "platform/core/World.h"

namespace sv {

class HelpCanvas : public Component {
 public:
  Ref<SceneObject> m_radar;  // the town's minimap, shown once the help is not needed

  // The panel's close button: hides the panel and shows the minimap.
  void Click_CloseHelp();

 protected:
  void onStart() override;
};

}  // namespace sv
