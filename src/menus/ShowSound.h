// A panel's sound: plays one each time the panel is shown and, for a challenge, keeps the music
// quiet while the panel is open.
#pragma once

#include <string>

#include "platform/core/World.h"

namespace sv {

class ShowSound : public Component {
 public:
  std::string m_sound;      // "" for none
  bool m_duckMusic = false;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace sv
