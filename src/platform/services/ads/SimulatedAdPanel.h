// The simulated ad on screen: a full-screen panel above every other interface element, with a
// backdrop so no tap reaches the game beneath it, a friendly "Advertisement" card, a countdown
// and a close button that is always there (a child is never stuck in an ad).
//
// It survives scene changes: a scene loaded while the ad plays must not take the panel (and
// with it the only way back to a running game clock) away.
#pragma once

#include <functional>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace sv {

class SimulatedAdPanel {
 public:
  // Above every game panel, whenever that one was created.
  static constexpr int kLayer = 1000;
  static constexpr const char* kRootName = "AdPanel";
  static constexpr const char* kCountdownName = "Label_AdCountdown";
  static constexpr const char* kMessageName = "Label_AdMessage";
  static constexpr const char* kCloseButtonName = "Button_CloseAd";

  SimulatedAdPanel() = default;
  // Builds the panel at the top level; onClose runs when its close button is clicked.
  static SimulatedAdPanel Build(World& world, int secondsLeft, std::function<void()> onClose);

  // False once the panel is gone, whoever removed it.
  bool present() const { return static_cast<bool>(m_root); }
  void showSecondsLeft(int seconds);
  void showFinished();
  // Takes the panel off the screen at once (its objects go at the end of the frame).
  void remove();

 private:
  Ref<SceneObject> m_root;
  Ref<Label> m_countdown;
  Ref<Label> m_message;
};

}  // namespace sv
