// The low-poly houses, plants, street furniture and ground of the town, each a Template. Every model is a root object
// whose parts are child objects with one Model each, standing with its lowest point on the
// root (y up, nothing below y = 0 unless said otherwise) and facing the root's +z. Sizes are
// set against a child character about 1.6 units tall.
#pragma once

#include "platform/core/Template.h"
#include "platform/core/Math.h"

namespace sv {

// --- houses and plants ----------------------------------------------------------------------------

// A neighbour's house on a plot, about 4.8 tall, its walls 4.4 wide and 3.6 deep like the bought
// house; `variant` picks its colours.
Template PlaceholderHouseModel(int variant);

// A round leafy tree, about 3.2 tall (`blossom` gives it pink flowers instead of apples).
Template RoundTreeModel(bool blossom = false);
// A pine of stacked cones, about 3.4 tall.
Template PineTreeModel();

// --- street furniture -----------------------------------------------------------------------------

// A white picket fence along the root's x axis, centred on it, about 0.9 tall.
Template FenceModel(float length);
// A long trimmed hedge along x, centred, 1.3 tall and 1.2 deep.
Template HedgeModel(float length);
// A street lamp, about 3.8 tall, with a warm yellow globe.
Template LampPostModel();
// A park bench facing +z, 0.9 tall.
Template BenchModel();
// A round flower bed: a low stone rim, a ring of blooms and a bush in the middle (about 1.1 tall).
Template FlowerBedModel(float diameter);

// --- the ground ------------------------------------------------------------------------------------

// The flat ground pieces below are thin slabs centred on their root, whose own Model is the
// slab: put the root this high so that the slab lies on the grass. Their tops rise in this
// order (lawn, path, plaza, road), so where two meet the later one shows.
inline constexpr float kLawnLift = 0.01f;
inline constexpr float kPathLift = 0.015f;
inline constexpr float kRoadLift = 0.02f;
inline constexpr float kPlazaLift = 0.0175f;

// The grass the whole town stands on: a flat disc at y = 0.
Template GroundModel(float diameter);
// A street along x: asphalt `length` by `width` with kerbs and a dashed centre line. The root's
// own Model is the asphalt, so its size is the street's extent (pickups are scattered on it).
Template RoadModel(float length, float width);
// A sandy footpath along x, `length` by `width`; its root's Model is the path.
Template PathModel(float length, float width);
// A flat patch of lighter grass (a lawn or a plot's lot); its root's Model is the patch.
Template LawnModel(Vec2 size);
// A round paved square; its root's Model is the paving.
Template PlazaModel(float diameter);
// A round pond of the given diameter with a sandy shore, lily pads and a duck. The root sits on
// the ground at the pond's centre; the water's surface lies just above the ground.
Template PondModel(float diameter);

}  // namespace sv
