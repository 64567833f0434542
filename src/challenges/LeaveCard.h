// Home's question card inside a challenge ("Leave this challenge?"). While it is up game time
// stands still, as it does under the town's map: a child thinking it over hears no ticking,
// and no clock runs out behind the card. Closing the card gives time back as it was; Leave
// gives it back before the way home sets its own.
#pragma once

#include "platform/core/GameTimeHold.h"

namespace sv {

class LeaveCard final : public GameTimeHold {};

}  // namespace sv
