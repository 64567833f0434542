// Home inside a challenge costs coins, so it asks first: a modal card "Leave this challenge?
// You lose 30 coins" with two big answers, "Leave" (which pays and goes home) and "Stay"
// (which closes the card). One slip of a thumb costs nothing, and no clock runs while the card
// asks (LeaveCard).
#pragma once

#include <functional>

#include "platform/ui/Button.h"

namespace sv {

// Builds the hidden card "Panel_Leave" under `challenge` (created last, so it lies above the
// rest of the challenge) and makes `home` open it; `leave` runs when "Button_Leave" is pressed.
SceneObject& AddLeaveChallengeQuestion(World& world, Node* challenge, Button& home, std::function<void()> leave);

}  // namespace sv
