// Counts the time a child plays (game time: a paused game is not play) into today's entry of
// the progress record, in whole seconds. Saved every kSaveEverySeconds, and whenever the
// player may be gone: the town is left (the recorder goes with its scene), the app is hidden
// or closes (AppLifecycle). Without those, a short visit ended by closing the game would count
// nothing, and every visit would lose up to half a minute.
#pragma once

#include "platform/core/AppLifecycle.h"
#include "platform/core/World.h"

namespace sv {

class PlayTimeRecorder : public Component {
 public:
  static constexpr float kSaveEverySeconds = 30.0f;

 protected:
  void onEnable() override;
  void onFrame() override;
  void onDisable() override;

 private:
  void Save();
  float m_unsaved = 0.0f;
  AppLifecycle::Subscription m_leaving = 0;
};

}  // namespace sv
