// Counts the time a child plays (game time: a paused game is not play) into today's entry of
// the progress record, in whole seconds, saved every kSaveEverySeconds and when the scene goes.
#pragma once

#include "platform/core/World.h"

namespace sv {

class PlayTimeRecorder : public Component {
 public:
  static constexpr float kSaveEverySeconds = 30.0f;

 protected:
  void onFrame() override;
  void onDisable() override;

 private:
  void Save();
  float m_unsaved = 0.0f;
};

}  // namespace sv
