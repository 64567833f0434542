// A scene's music: starts its loop (or keeps it, when the last scene had the same one) and plays
// the arrival sound when the scene starts.
#pragma once

#include <string>

#include "platform/core/World.h"

namespace sv {

class SceneMusic : public Component {
 public:
  std::string m_music;                   // a music loop's name; "" for none
  std::string m_arrivalSound = "whoosh";  // "" for none

 protected:
  void onStart() override;
};

}  // namespace sv
