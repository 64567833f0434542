#pragma once

namespace sv {

// The four rewarded advertisements the game keeps loaded, one per reward.
enum class AdSlot { Revive, X2, Gift, Gift_Start };

}  // namespace sv
