// The low-poly children and grown-ups of the town, each a Template. Every model is a root object
// whose parts are child objects with one Model each, standing with its lowest point on the
// root (y up, nothing below y = 0 unless said otherwise) and facing the root's +z. Sizes are
// set against a child character about 1.6 units tall.
#pragma once

#include "platform/core/Template.h"

namespace sv {

inline constexpr int kTownspersonVariants = 8;

// One of the six children the player can choose (0 is the default one), about 1.6 tall, in the
// colours of the character table, each with its own hair and hat, cap or bow. Its root carries
// an Animator; its legs and arms hang from pivots "LegLeft", "LegRight", "ArmLeft" and
// "ArmRight" whose SwingPose follows "Speed_f" in opposite phases, so the walk drives them.
Template CharacterModel(int index);

// A grown-up of the town (variant taken modulo kTownspersonVariants: baker, grandma, grandpa,
// postwoman, gardener, teacher, builder, painter), about 2 tall, breathing with a gentle idle.
Template TownspersonModel(int variant);

}  // namespace sv
