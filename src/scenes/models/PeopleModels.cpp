/*
 * Builds the townspeople out of simple shapes, one child object per shape. Each public function
 * settles its index first, then returns a Template whose lambda captures that number, looks up the
 * colours and assembles the figure when it runs. A child's parts hang straight from the root apart
 * from the limbs, which hang from hip and shoulder pivots and swing with the walk. A grown-up is
 * split at the hips: the legs stand still on the root while everything above hangs from one
 * swaying pivot. Shared body parts come first, then a style function adds hair, clothes and the
 * face. The same index selects the colour row, the outfit and the style, so those tables and
 * switches must stay in the same order.
 */
#include "scenes/models/PeopleModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/SmallBehaviours.h"
#include "platform/anim/Animator.h"
#include "platform/core/Model.h"
#include "scenes/CharacterLooks.h"
#include "scenes/Palette.h"
#include "scenes/models/ModelParts.h"

namespace sv {
namespace {

using models::Detail;
using models::Look;
using models::Part;
using models::Pivot;
using namespace models::colours;

// --- colours of the people -----------------------------------------------------------------------

constexpr Color kCheek = Rgb(0xff9eaa);
constexpr Color kMouth = Rgb(0xd1495b);
constexpr Color kRedCap = Rgb(0xef5b5b);
constexpr Color kRedCapDark = Rgb(0xc23b3b);

// --- faces ---------------------------------------------------------------------------------------


// Where the front of an ellipsoid head of these radii lies at (x, y) from its centre.
float FrontZ(Vec3 radii, float x, float y) {
  // Solves the ellipsoid equation for z. On a child's head (radii 0.29, 0.28, 0.27) an eye at x =
  // 0.1015, y = 0.0196 leaves 1 - 0.1225 - 0.0049 = 0.8726, whose root times 0.27 puts the skin at
  // z = 0.252. A point outside the head's outline would make this negative; the clamp below turns
  // that into z = 0 instead of a NaN position.
  const float inside = 1.0f - (x * x) / (radii.x * radii.x) - (y * y) / (radii.y * radii.y);
  return radii.z * std::sqrt(std::max(inside, 0.0f));
}

// A friendly face on a head of `size` centred at `center`: shiny eyes, rosy cheeks and a smile.
// With glasses the eyes sit on the lenses, so they still show.
void FaceParts(World& world, Node* parent, Vec3 center, Vec3 size, bool glasses, Color frames = palette::kInk) {
  // Nearly all offsets and sizes below are fractions of these radii, which lets one face fit both
  // the child's and the grown-up's head.
  const Vec3 r = size * 0.5f;
  const Vec3 eye(r.x * 0.26f, r.y * 0.39f, r.z * 0.18f);
  for (int side : {-1, 1}) {
    const std::string name = side < 0 ? "Left" : "Right";
    const float x = side * r.x * 0.35f, y = r.y * 0.07f;
    const float surface = FrontZ(r, x, y);
    float eyeZ = surface;
    if (glasses) {
      // Cylinders stand along y, so the 90 degree turn about x makes their round ends face
      // forward. The eyes are 0.7 of r.x apart: on a child that is 0.203 against a frame 0.186
      // wide, which leaves a small gap for the bridge. A much bigger lens would make the two
      // frames run into each other.
      const float lens = r.x * 0.52f;
      Part(world, "GlassesFrame" + name, parent, Shape::Cylinder, center + Vec3(x, y, surface + 0.004f),
           {lens + 0.035f, 0.016f, lens + 0.035f}, Detail(frames, {90.0f, 0.0f, 0.0f}));
      // The lens sits 0.008 further out than its frame, so its front is at 0.019 above the skin
      // against the frame's 0.012. Level with each other, the wider frame disc would hide the
      // glass.
      Part(world, "GlassesLens" + name, parent, Shape::Cylinder, center + Vec3(x, y, surface + 0.012f),
           {lens, 0.014f, lens}, Detail(kGlass, {90.0f, 0.0f, 0.0f}));
      // Moves the eye out with the lens. A child's eye is about 0.049 deep, so its front half
      // reaches 0.038 above the skin, past the glass at 0.019.
      eyeZ = surface + 0.014f;
    }
    // Centred on the surface, so half of the eye is sunk into the head and half bulges out.
    Part(world, "Eye" + name, parent, Shape::Sphere, center + Vec3(x, y, eyeZ), eye, Detail(palette::kInk));
    // The shift in x is not multiplied by side: both highlights sit toward -x, as if one light
    // made them, where mirrored ones would look cross-eyed.
    Part(world, "EyeShine" + name, parent, Shape::Sphere,
         center + Vec3(x - eye.x * 0.18f, y + eye.y * 0.2f, eyeZ + eye.z * 0.45f), Vec3(eye.x * 0.38f),
         Detail(palette::kWhite));
    const float cx = side * r.x * 0.6f, cy = -r.y * 0.2f;
    Part(world, "Cheek" + name, parent, Shape::Sphere, center + Vec3(cx, cy, FrontZ(r, cx, cy) - 0.004f),
         {r.x * 0.3f, r.y * 0.17f, r.z * 0.1f}, Detail(kCheek));
  }
  if (glasses)
    Part(world, "GlassesBridge", parent, Shape::Box, center + Vec3(0.0f, r.y * 0.09f, FrontZ(r, 0.0f, r.y * 0.07f) + 0.01f),
         {r.x * 0.2f, 0.02f, 0.02f}, Detail(frames));
  // The smile is a capsule, long along y, turned a quarter about z to lie across the face. Its
  // depth comes from FrontZ at the mouth's own height, since the head already curves back there.
  const float my = -r.y * 0.36f;
  Part(world, "Smile", parent, Shape::Capsule, center + Vec3(0.0f, my, FrontZ(r, 0.0f, my)), {0.035f, r.x * 0.42f, 0.035f},
       Detail(kMouth, {0.0f, 0.0f, 90.0f}));
}

// --- the six children ----------------------------------------------------------------------------

constexpr float kKidHip = 0.6f;
// Centre of the head above the root. With a height of 0.56 the head spans 1.06 to 1.62, which
// overlaps the body's top at 1.14, so no gap shows at the neck.
constexpr Vec3 kKidHead{0.0f, 1.34f, 0.0f};
constexpr Vec3 kKidHeadSize{0.58f, 0.56f, 0.54f};
// Quick little steps: at the walk's "Speed_f" of 0.75 this is about 3.3 steps a second.
constexpr float kKidSwingDegrees = 45.0f;
// Legs and arms share this rate, which keeps the half-cycle offsets between them fixed. Separate
// values would let the arms drift out of step with the legs.
constexpr float kKidStepsPerSecond = 4.4f;

// What a child wears beyond the colours in its CharacterLook. OutfitOf fills it by position, so
// the order of the fields matters: the second value is shorts and the third is bareLegs.
struct KidOutfit {
  Color shoes;
  bool shorts = false;   // bare knees under short trousers
  bool bareLegs = false;  // under a skirt or dress
  Color skirt{};
  bool hasSkirt = false;
};

// Hangs one leg from a pivot at the hip, so that turning the pivot swings trouser leg and shoe
// together about the hip. Side is -1 or 1 and also serves as the sign of x.
void KidLeg(World& world, Node* root, int side, const CharacterLook& look, const KidOutfit& outfit) {
  SceneObject& hip = Pivot(world, side < 0 ? "LegLeft" : "LegRight", root, {0.12f * side, kKidHip, 0.0f});
  SwingPose& swing = hip.add<SwingPose>();
  swing.degreesAtFullSpeed = kKidSwingDegrees;
  swing.cyclesPerSecondAtFullSpeed = kKidStepsPerSecond;
  // Half a cycle between the two legs: one goes forward while the other goes back.
  swing.phase = side < 0 ? 0.0f : 0.5f;
  const Color leg = outfit.shorts || outfit.bareLegs ? look.skin : look.trousers;
  Part(world, "Leg", &hip.node(), Shape::Capsule, {0.0f, -0.26f, 0.0f}, {0.19f, 0.5f, 0.19f}, Look{leg});
  // The shorts are a wider capsule (0.24 against the leg's 0.19) around the top of the leg, ending
  // 0.24 below the hip so that the skin shows from there down.
  if (outfit.shorts)
    Part(world, "Shorts", &hip.node(), Shape::Capsule, {0.0f, -0.1f, 0.0f}, {0.24f, 0.28f, 0.24f}, Look{look.trousers});
  // Its sole touches the ground: the hip is 0.6 up and the shoe 0.14 tall.
  Part(world, "Shoe", &hip.node(), Shape::Sphere, {0.0f, -0.53f, 0.05f}, {0.22f, 0.14f, 0.32f}, Look{outfit.shoes});
}

// Hangs one arm from a pivot at the shoulder, with the same swing as the legs plus a slight
// movement of its own when the child stands still.
void KidArm(World& world, Node* root, int side, const CharacterLook& look) {
  SceneObject& shoulder = Pivot(world, side < 0 ? "ArmLeft" : "ArmRight", root, {0.29f * side, 1.06f, 0.0f});
  SwingPose& swing = shoulder.add<SwingPose>();
  swing.degreesAtFullSpeed = kKidSwingDegrees;
  swing.cyclesPerSecondAtFullSpeed = kKidStepsPerSecond;
  swing.phase = side < 0 ? 0.5f : 0.0f;  // against the leg on its own side
  swing.idleDegrees = 3.0f;
  // The arm leans 8 degrees outward. Its centre and the hand are moved out by about 0.14 for each
  // unit down, the tangent of 8 degrees, so both stay on one line through the shoulder; a new
  // angle needs new x offsets here and for the hand.
  Part(world, "Arm", &shoulder.node(), Shape::Capsule, {0.027f * side, -0.19f, 0.0f}, {0.15f, 0.42f, 0.15f},
       Look{look.shirt, {0.0f, 0.0f, 8.0f * side}, 8});
  Part(world, "Hand", &shoulder.node(), Shape::Sphere, {0.057f * side, -0.41f, 0.0f}, Vec3(0.15f), Look{look.skin, {}, 8});
}

// The hair every child has: a cap over the top and back of the head with a fringe in front.
void HairCap(World& world, Node* root, Color hair) {
  // A slightly wider ellipsoid, raised 0.12 and set back 0.03. Straight above the nose at eye
  // height its front is at z = 0.234, behind the skin at 0.269, so the face stays free, while at
  // 0.12 up it reaches 0.27 against the skin's 0.244 and forms the fringe. Lowering it or moving
  // it forward would cover the eyes.
  Part(world, "Hair", root, Shape::Sphere, kKidHead + Vec3(0.0f, 0.12f, -0.03f), {0.62f, 0.42f, 0.6f}, Look{hair});
}

// What makes each child itself, on top of the shared body.
void KidStyle(World& world, Node* root, int index, const CharacterLook& look) {
  const Vec3 h = kKidHead;
  // CharacterModel has already brought the index into range, so the default case stands for index
  // 5. A further character would get this same hat and scarf until it has a case of its own, here
  // and in OutfitOf.
  switch (index) {
    case 0:  // Sunny: a red cap with its visor forward
      HairCap(world, root, look.hair);
      Part(world, "CapCrown", root, Shape::Sphere, h + Vec3(0.0f, 0.2f, -0.02f), {0.64f, 0.34f, 0.62f}, Look{kRedCap});
      Part(world, "CapVisor", root, Shape::Cylinder, h + Vec3(0.0f, 0.16f, 0.25f), {0.46f, 0.04f, 0.34f},
           Look{kRedCapDark, {-8.0f, 0.0f, 0.0f}, 14});
      // The crown's top is at 0.2 + 0.17 = 0.37, exactly the button's centre, so half of the
      // button shows.
      Part(world, "CapButton", root, Shape::Sphere, h + Vec3(0.0f, 0.37f, -0.02f), Vec3(0.07f), Detail(kRedCapDark));
      FaceParts(world, root, h, kKidHeadSize, false);
      break;
    case 1:  // Milo: a quiff, round glasses and a yellow backpack
      HairCap(world, root, look.hair);
      // Swept up over the forehead, a little to one side.
      Part(world, "Quiff", root, Shape::Sphere, h + Vec3(0.07f, 0.27f, 0.15f), {0.36f, 0.15f, 0.3f},
           Look{look.hair, {-25.0f, 0.0f, -12.0f}});
      FaceParts(world, root, h, kKidHeadSize, true);
      // Reaches from z = -0.34 to -0.16, which sinks it 0.03 into the back at -0.19. The pocket
      // overlaps the pack in the same way.
      Part(world, "Backpack", root, Shape::Box, {0.0f, 0.9f, -0.25f}, {0.38f, 0.42f, 0.18f}, Look{palette::kYellow});
      Part(world, "BackpackPocket", root, Shape::Box, {0.0f, 0.8f, -0.35f}, {0.26f, 0.16f, 0.06f},
           Detail(palette::kOrange));
      for (int side : {-1, 1})
        Part(world, side < 0 ? "StrapLeft" : "StrapRight", root, Shape::Box, {0.13f * side, 0.93f, 0.17f},
             {0.06f, 0.36f, 0.05f}, Detail(palette::kYellow));
      break;
    case 2:  // Luna: pigtails, a pink bow and a purple dress
      HairCap(world, root, look.hair);
      Part(world, "HairBack", root, Shape::Sphere, h + Vec3(0.0f, -0.04f, -0.17f), {0.56f, 0.5f, 0.3f}, Look{look.hair});
      for (int side : {-1, 1}) {
        const std::string name = side < 0 ? "Left" : "Right";
        Part(world, "Pigtail" + name, root, Shape::Sphere, h + Vec3(0.33f * side, 0.0f, -0.08f), {0.22f, 0.27f, 0.22f},
             Look{look.hair});
        Part(world, "HairTie" + name, root, Shape::Sphere, h + Vec3(0.29f * side, 0.1f, -0.07f), Vec3(0.08f),
             Detail(kPinkBow));
        // Cones point up; a quarter turn about z lays each loop of the bow toward the knot.
        Part(world, "Bow" + name, root, Shape::Cone, h + Vec3(0.1f * side, 0.34f, 0.04f), {0.17f, 0.18f, 0.09f},
             Look{kPinkBow, {0.0f, 0.0f, 90.0f * side}, 8});
      }
      Part(world, "BowKnot", root, Shape::Sphere, h + Vec3(0.0f, 0.34f, 0.04f), Vec3(0.08f), Detail(kPinkBow));
      FaceParts(world, root, h, kKidHeadSize, false);
      // Spans 0.40 to 0.84 above the ground and takes the shirt's colour, so it reads as one
      // garment with the body. It hangs from the root, not from a hip, so it stays still while the
      // legs swing beneath it.
      Part(world, "Dress", root, Shape::Cone, {0.0f, 0.62f, 0.0f}, {0.7f, 0.44f, 0.62f}, Look{look.shirt, {}, 14});
      break;
    case 3: {  // Kai: spiky hair under a red headband
      HairCap(world, root, look.hair);
      struct Spike {
        Vec3 at;
        Vec3 euler;
      };
      // Offsets are from the head's centre. A positive turn about z leans a spike toward -x and a
      // negative one toward +x, so the signs oppose x and the spikes fan outward; the last one
      // leans back.
      const Spike spikes[] = {{{-0.16f, 0.3f, -0.02f}, {0.0f, 0.0f, 28.0f}},
                              {{-0.05f, 0.35f, 0.05f}, {10.0f, 0.0f, 8.0f}},
                              {{0.07f, 0.35f, 0.02f}, {5.0f, 0.0f, -10.0f}},
                              {{0.17f, 0.29f, -0.04f}, {0.0f, 0.0f, -30.0f}},
                              {{0.0f, 0.3f, -0.18f}, {-32.0f, 0.0f, 0.0f}}};
      // The count is written out and must match the number of rows in spikes.
      for (int i = 0; i < 5; ++i)
        Part(world, "Spike" + std::to_string(i), root, Shape::Cone, h + spikes[i].at, {0.17f, 0.24f, 0.17f},
             Look{look.hair, spikes[i].euler, 6});
      // Its front is at z = 0.2825, just ahead of the hair's 0.27, while its back at -0.3025 lies
      // under the hair's -0.33. It therefore shows across the forehead and disappears beneath the
      // hair behind.
      Part(world, "Headband", root, Shape::Cylinder, h + Vec3(0.0f, 0.13f, -0.01f), {0.61f, 0.07f, 0.585f},
           Look{palette::kRed, {}, 16});
      FaceParts(world, root, h, kKidHeadSize, false);
      break;
    }
    case 4:  // Rosa: a bun on top, a flower clip and a green skirt
      HairCap(world, root, look.hair);
      Part(world, "Bun", root, Shape::Sphere, h + Vec3(0.0f, 0.34f, -0.1f), Vec3(0.27f), Look{look.hair});
      // A flower clipped to the hair over her right ear.
      Part(world, "FlowerMiddle", root, Shape::Sphere, h + Vec3(0.29f, 0.19f, 0.08f), Vec3(0.08f),
           Detail(palette::kYellow));
      // Steps of a quarter turn place the petals in the y-z plane, because the flower faces
      // sideways. The first is at z + 0.06 and the second at y + 0.06; the middle stands 0.02
      // further out than they do.
      for (int i = 0; i < 4; ++i) {
        const float a = 1.5708f * static_cast<float>(i);
        Part(world, "FlowerPetal" + std::to_string(i), root, Shape::Sphere,
             h + Vec3(0.27f, 0.19f + 0.06f * std::sin(a), 0.08f + 0.06f * std::cos(a)), Vec3(0.08f),
             Detail(palette::kWhite));
      }
      FaceParts(world, root, h, kKidHeadSize, false);
      Part(world, "Skirt", root, Shape::Cone, {0.0f, 0.62f, 0.0f}, {0.64f, 0.36f, 0.58f}, Look{look.trousers, {}, 14});
      break;
    default:  // Ben: a yellow bobble hat and a green scarf
      HairCap(world, root, look.hair);
      Part(world, "Beanie", root, Shape::Sphere, h + Vec3(0.0f, 0.2f, -0.02f), {0.63f, 0.38f, 0.61f},
           Look{palette::kYellow});
      Part(world, "BeanieCuff", root, Shape::Cylinder, h + Vec3(0.0f, 0.12f, -0.01f), {0.62f, 0.1f, 0.6f},
           Look{palette::kOrange, {}, 16});
      Part(world, "Pompom", root, Shape::Sphere, h + Vec3(0.0f, 0.39f, -0.02f), Vec3(0.2f), Look{palette::kWhite, {}, 8});
      FaceParts(world, root, h, kKidHeadSize, false);
      // Wraps the height where the head's bottom (1.06) and the body's top (1.14) overlap, and so
      // covers the join.
      Part(world, "Scarf", root, Shape::Cylinder, {0.0f, 1.11f, 0.0f}, {0.44f, 0.09f, 0.36f}, Look{palette::kGreen, {}, 12});
      Part(world, "ScarfEnd", root, Shape::Box, {0.1f, 0.97f, 0.19f}, {0.1f, 0.26f, 0.05f},
           Detail(palette::kGreen, {0.0f, 0.0f, 10.0f}));
      break;
  }
}

// Pairs each index with shoes and leg cover, in the same order as the cases of KidStyle. With both
// flags false, as for index 2, KidLeg paints the legs in the trousers' colour.
KidOutfit OutfitOf(int index) {
  switch (index) {
    case 0: return KidOutfit{palette::kWhite};
    case 1: return KidOutfit{palette::kRed};
    case 2: return KidOutfit{kPinkBow, false, false};
    case 3: return KidOutfit{palette::kWhite, true};
    case 4: return KidOutfit{palette::kYellow, false, true};
    default: return KidOutfit{palette::kOrange};
  }
}

// --- the grown-ups ---------------------------------------------------------------------------------

struct AdultLook {
  // Becomes the end of the root object's name, as in "Townsperson_Baker".
  const char* name;
  Color skin, hair, shirt, trousers, shoes;
};

// Row order is fixed by code elsewhere: AdultStyle's cases follow it, and TownspersonModel tests
// for 1 and 5 by number. The size comes from kTownspersonVariants, so raising that without adding
// a row still compiles, but leaves a null name that cannot be turned into a string.
constexpr AdultLook kAdults[kTownspersonVariants] = {
    {"Baker", Rgb(0xf5c7a1), Rgb(0x6b3e26), Rgb(0x7ec8e3), Rgb(0x3a5a8c), Rgb(0x5a3a2a)},
    {"Grandma", Rgb(0xffd8c2), Rgb(0xdcdce4), Rgb(0xb388eb), Rgb(0x7b4b94), Rgb(0x8c5a3c)},
    {"Grandpa", Rgb(0xe8b48c), Rgb(0xf0f0f0), Rgb(0x5cc96b), Rgb(0x8c5a3c), Rgb(0x4a3528)},
    {"Postwoman", Rgb(0x8d5b3c), Rgb(0x1f1f2e), Rgb(0x4d9de0), Rgb(0x2b4a7a), Rgb(0x2b2d42)},
    {"Gardener", Rgb(0xc98e63), Rgb(0x3b2a20), Rgb(0xef5b5b), Rgb(0x3cb46a), Rgb(0x6b4a2a)},
    {"Teacher", Rgb(0xffe0c7), Rgb(0x8a4b2a), Rgb(0xff8c42), Rgb(0xff8c42), Rgb(0xd1495b)},
    {"Builder", Rgb(0xf1c49a), Rgb(0xc0502e), Rgb(0xe3e6ee), Rgb(0x3a5a8c), Rgb(0x7a4a22)},
    {"Painter", Rgb(0xd9a066), Rgb(0x2b2d42), Rgb(0x2ec4b6), Rgb(0xf4f4f4), Rgb(0x2b2d42)},
};

// Matches the leg: the shoe's centre is 0.745 below the hip and its half height 0.075, together
// 0.82, which puts the sole at y = 0. Change these together.
constexpr float kAdultHip = 0.82f;
// Relative to the "Upper" pivot at the hips.
constexpr Vec3 kAdultHead{0.0f, 0.95f, 0.0f};
constexpr Vec3 kAdultHeadSize{0.5f, 0.52f, 0.48f};

// Called by the separate styles and not by the shared body, because the grandpa and the builder go
// without it.
void AdultHairCap(World& world, Node* upper, Color hair) {
  Part(world, "Hair", upper, Shape::Sphere, kAdultHead + Vec3(0.0f, 0.1f, -0.03f), {0.54f, 0.38f, 0.53f}, Look{hair});
}

// A cap with a peak (the postwoman's, the grandpa's flat one).
void PeakedCap(World& world, Node* upper, Color crown, Color peak, float height) {
  // Height changes just the crown, whose centre stays 0.17 above the head's: 0.22 gives a top at
  // 0.28 and 0.28 a top at 0.31. The peak stays where it is.
  const Vec3 h = kAdultHead;
  Part(world, "CapCrown", upper, Shape::Sphere, h + Vec3(0.0f, 0.17f, -0.02f), {0.55f, height, 0.54f}, Look{crown});
  Part(world, "CapPeak", upper, Shape::Cylinder, h + Vec3(0.0f, 0.13f, 0.22f), {0.4f, 0.04f, 0.28f},
       Look{peak, {-8.0f, 0.0f, 0.0f}, 14});
}

// Adds what tells the variants apart. Everything hangs from the "Upper" pivot and so sways with
// the body; y = 0 here is the hip, 0.82 above the ground, which is why skirts have negative
// heights. Variant is expected in 0 to 7, with 7 taken by the default case.
void AdultStyle(World& world, Node* upper, int variant, const AdultLook& look) {
  const Vec3 h = kAdultHead;
  switch (variant) {
    case 0:  // the baker: a tall white hat and an apron
      AdultHairCap(world, upper, look.hair);
      Part(world, "HatBand", upper, Shape::Cylinder, h + Vec3(0.0f, 0.26f, 0.0f), {0.44f, 0.2f, 0.42f},
           Look{palette::kWhite, {}, 14});
      Part(world, "HatPuff", upper, Shape::Sphere, h + Vec3(0.0f, 0.44f, 0.0f), {0.58f, 0.34f, 0.54f},
           Look{palette::kWhite});
      FaceParts(world, upper, h, kAdultHeadSize, false);
      // The body's front is at z = 0.22 and the apron reaches 0.235, so it stands just clear of
      // the belly. The pocket goes out to 0.25 to show in front of the apron.
      Part(world, "Apron", upper, Shape::Box, {0.0f, 0.24f, 0.215f}, {0.44f, 0.6f, 0.04f}, Detail(palette::kWhite));
      Part(world, "ApronPocket", upper, Shape::Box, {0.0f, 0.14f, 0.24f}, {0.22f, 0.12f, 0.02f}, Detail(kPinkBow));
      break;
    case 1:  // grandma: a grey bun, glasses and a long skirt
      AdultHairCap(world, upper, look.hair);
      Part(world, "Bun", upper, Shape::Sphere, h + Vec3(0.0f, 0.22f, -0.2f), Vec3(0.26f), Look{look.hair});
      FaceParts(world, upper, h, kAdultHeadSize, true, Rgb(0xb5653f));
      // Reaches down to 0.51 below the hip, or 0.31 above the ground, so the shoes and the lower
      // legs stay visible.
      Part(world, "Skirt", upper, Shape::Cone, {0.0f, -0.2f, 0.0f}, {0.72f, 0.62f, 0.62f}, Look{look.trousers, {}, 14});
      break;
    case 2:  // grandpa: white hair at the sides, a moustache and a flat cap
      for (int side : {-1, 1})
        Part(world, side < 0 ? "HairLeft" : "HairRight", upper, Shape::Sphere, h + Vec3(0.2f * side, -0.02f, -0.06f),
             {0.16f, 0.22f, 0.3f}, Look{look.hair});
      PeakedCap(world, upper, Rgb(0x8c6b4a), Rgb(0x7a5a3a), 0.22f);
      FaceParts(world, upper, h, kAdultHeadSize, false);
      // FrontZ wants radii, hence half the head's size. At 0.06 below the centre it gives z =
      // 0.234, so the moustache rests on the skin.
      Part(world, "Moustache", upper, Shape::Capsule, h + Vec3(0.0f, -0.06f, FrontZ(kAdultHeadSize * 0.5f, 0.0f, -0.06f)),
           {0.08f, 0.26f, 0.07f}, Detail(look.hair, {0.0f, 0.0f, 90.0f}));
      break;
    case 3:  // the postwoman: a blue cap and a satchel on a strap
      AdultHairCap(world, upper, look.hair);
      Part(world, "Ponytail", upper, Shape::Sphere, h + Vec3(0.0f, -0.02f, -0.27f), {0.2f, 0.28f, 0.2f}, Look{look.hair});
      PeakedCap(world, upper, look.trousers, look.trousers, 0.28f);
      Part(world, "CapBadge", upper, Shape::Sphere, h + Vec3(0.0f, 0.2f, 0.265f), {0.08f, 0.08f, 0.03f},
           Detail(palette::kYellow));
      FaceParts(world, upper, h, kAdultHeadSize, false);
      Part(world, "Satchel", upper, Shape::Box, {0.36f, 0.0f, 0.06f}, {0.16f, 0.3f, 0.36f}, Look{Rgb(0xb5653f)});
      // The 38 degree turn carries the upper end to about x = -0.24, y = 0.72, near one shoulder,
      // and the lower end to x = 0.29, y = 0.04, inside the satchel on the other side. Length,
      // angle and satchel position belong together.
      Part(world, "SatchelStrap", upper, Shape::Box, {0.02f, 0.38f, 0.225f}, {0.06f, 0.86f, 0.03f},
           Detail(Rgb(0x8c4a2f), {0.0f, 0.0f, 38.0f}));
      break;
    case 4:  // the gardener: a straw hat and green overalls
      AdultHairCap(world, upper, look.hair);
      Part(world, "HatBrim", upper, Shape::Cylinder, h + Vec3(0.0f, 0.19f, 0.0f), {0.92f, 0.04f, 0.92f},
           Look{Rgb(0xf2d16b), {}, 16});
      Part(world, "HatCrown", upper, Shape::Cylinder, h + Vec3(0.0f, 0.3f, 0.0f), {0.46f, 0.22f, 0.46f},
           Look{Rgb(0xf2d16b), {}, 14});
      // Just 0.01 wider than the crown, enough for the ribbon to show around it.
      Part(world, "HatBand", upper, Shape::Cylinder, h + Vec3(0.0f, 0.235f, 0.0f), {0.47f, 0.06f, 0.47f},
           Detail(palette::kRed));
      FaceParts(world, upper, h, kAdultHeadSize, false);
      Part(world, "OverallsBib", upper, Shape::Box, {0.0f, 0.36f, 0.215f}, {0.38f, 0.36f, 0.04f}, Detail(look.trousers));
      for (int side : {-1, 1})
        Part(world, side < 0 ? "OverallsStrapLeft" : "OverallsStrapRight", upper, Shape::Box,
             {0.14f * side, 0.62f, 0.2f}, {0.06f, 0.26f, 0.04f}, Detail(look.trousers));
      break;
    case 5:  // the teacher: long hair and an orange dress
      AdultHairCap(world, upper, look.hair);
      Part(world, "HairBack", upper, Shape::Sphere, h + Vec3(0.0f, -0.12f, -0.14f), {0.52f, 0.62f, 0.3f}, Look{look.hair});
      FaceParts(world, upper, h, kAdultHeadSize, false);
      // The dress is this skirt plus the body: the teacher's shirt and trousers have the same
      // colour in kAdults. Giving them different colours would split it in two.
      Part(world, "Skirt", upper, Shape::Cone, {0.0f, -0.1f, 0.0f}, {0.74f, 0.5f, 0.64f}, Look{look.trousers, {}, 14});
      Part(world, "Necklace", upper, Shape::Sphere, {0.0f, 0.6f, 0.215f}, Vec3(0.08f), Detail(palette::kYellow));
      break;
    case 6:  // the builder: a yellow hard hat, a ginger beard and an orange vest
      Part(world, "HardHat", upper, Shape::Sphere, h + Vec3(0.0f, 0.16f, 0.0f), {0.56f, 0.34f, 0.54f},
           Look{palette::kYellow});
      Part(world, "HardHatBrim", upper, Shape::Cylinder, h + Vec3(0.0f, 0.1f, 0.02f), {0.64f, 0.04f, 0.62f},
           Look{palette::kYellow, {}, 16});
      FaceParts(world, upper, h, kAdultHeadSize, false);
      // At the height of the smile the beard comes forward to z = 0.223, while the smile's front
      // is at 0.241, so the mouth still shows. A deeper beard would swallow it.
      Part(world, "Beard", upper, Shape::Sphere, h + Vec3(0.0f, -0.16f, 0.12f), {0.4f, 0.26f, 0.24f}, Look{look.hair});
      // One plate in front and one behind, each with a stripe that reaches 0.25 against the
      // plate's 0.235 so that it is not buried.
      for (int z : {-1, 1}) {
        Part(world, z > 0 ? "VestFront" : "VestBack", upper, Shape::Box, {0.0f, 0.36f, 0.215f * z},
             {0.5f, 0.52f, 0.04f}, Detail(palette::kOrange));
        Part(world, z > 0 ? "VestStripeFront" : "VestStripeBack", upper, Shape::Box, {0.0f, 0.3f, 0.24f * z},
             {0.5f, 0.06f, 0.02f}, Detail(Rgb(0xe3e6ee)));
      }
      break;
    default:  // the painter: a red beret and a sunny scarf
      AdultHairCap(world, upper, look.hair);
      Part(world, "Beret", upper, Shape::Sphere, h + Vec3(0.04f, 0.21f, -0.02f), {0.58f, 0.16f, 0.56f},
           Look{Rgb(0xd1495b), {0.0f, 0.0f, -12.0f}});
      Part(world, "BeretStalk", upper, Shape::Cylinder, h + Vec3(0.06f, 0.3f, -0.02f), {0.05f, 0.07f, 0.05f},
           Detail(Rgb(0xd1495b)));
      FaceParts(world, upper, h, kAdultHeadSize, false);
      Part(world, "Scarf", upper, Shape::Cylinder, {0.0f, 0.72f, 0.0f}, {0.46f, 0.1f, 0.4f}, Look{palette::kYellow, {}, 12});
      break;
  }
}

}  // namespace

// --- people -------------------------------------------------------------------------------------

Template CharacterModel(int index) {
  // An index out of range falls back to the first child: -1 and 99 both give 0. This differs from
  // TownspersonModel, which wraps around. It happens before the lambda is made, so the table
  // lookup inside can rely on it.
  const int chosen = index >= 0 && index < kCharacterCount ? index : 0;
  return Template([chosen](World& world) -> SceneObject& {
    const CharacterLook& look = kCharacterLooks[static_cast<size_t>(chosen)];
    SceneObject& kid = world.create(std::string("Character_") + look.name);
    kid.add<Animator>();
    Node* k = &kid.node();
    const KidOutfit outfit = OutfitOf(chosen);
    for (int side : {-1, 1}) KidLeg(world, k, side, look, outfit);
    // A ball from 0.49 to 0.75 that covers the tops of the legs and the bottom of the body, so no
    // gap opens at the hips as the legs swing.
    Part(world, "Hips", k, Shape::Sphere, {0.0f, kKidHip + 0.02f, 0.0f}, {0.46f, 0.26f, 0.34f}, Look{look.trousers});
    Part(world, "Body", k, Shape::Capsule, {0.0f, 0.86f, 0.0f}, {0.5f, 0.56f, 0.38f}, Look{look.shirt, {}, 12});
    for (int side : {-1, 1}) KidArm(world, k, side, look);
    Part(world, "Head", k, Shape::Sphere, kKidHead, kKidHeadSize, Look{look.skin, {}, 14});
    // Centred at half the head's width, so each ear is half inside the head.
    for (int side : {-1, 1})
      Part(world, side < 0 ? "EarLeft" : "EarRight", k, Shape::Sphere, kKidHead + Vec3(0.29f * side, -0.02f, 0.0f),
           {0.1f, 0.14f, 0.08f}, Detail(look.skin));
    KidStyle(world, k, chosen, look);
    return kid;
  });
}

Template TownspersonModel(int variant) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
  // then 7, and 7 stays 7, while 9 gives 1 at once and keeps it.
  const int v = ((variant % kTownspersonVariants) + kTownspersonVariants) % kTownspersonVariants;
  return Template([v](World& world) -> SceneObject& {
    const AdultLook& look = kAdults[v];
    SceneObject& person = world.create(std::string("Townsperson_") + look.name);
    person.add<Animator>();
    Node* p = &person.node();
    const bool longSkirt = v == 1;
    // These pivots get no SwingPose and hang from the root, so the feet stay planted while the
    // upper body sways.
    for (int side : {-1, 1}) {
      SceneObject& hip = Pivot(world, side < 0 ? "LegLeft" : "LegRight", p, {0.14f * side, kAdultHip, 0.0f});
      Part(world, "Leg", &hip.node(), Shape::Capsule, {0.0f, -0.38f, 0.0f}, {0.22f, 0.74f, 0.22f},
           Look{v == 5 ? look.skin : look.trousers, {}, 8});
      Part(world, "Shoe", &hip.node(), Shape::Sphere, {0.0f, -0.745f, 0.05f}, {0.25f, 0.15f, 0.36f}, Look{look.shoes, {}, 8});
    }
    // Everything above the hips breathes together: a slow sway, each variant in its own time.
    SceneObject& upper = Pivot(world, "Upper", p, {0.0f, kAdultHip, 0.0f});
    SwingPose& sway = upper.add<SwingPose>();
    sway.axis = Vec3(0, 0, 1);
    sway.idleDegrees = 1.5f;
    // Rates run from 0.3 for variant 0 to 0.51 for variant 7 and the starting phase from 0 to
    // 0.91, so neighbours of different variants do not sway in unison.
    sway.idleCyclesPerSecond = 0.3f + 0.03f * static_cast<float>(v);
    sway.phase = 0.13f * static_cast<float>(v);
    Node* u = &upper.node();
    Part(world, "Hips", u, Shape::Sphere, {0.0f, 0.02f, 0.0f}, {0.52f, 0.3f, 0.4f}, Look{longSkirt ? look.shirt : look.trousers});
    Part(world, "Body", u, Shape::Capsule, {0.0f, 0.36f, 0.0f}, {0.6f, 0.78f, 0.44f}, Look{look.shirt, {}, 12});
    for (int side : {-1, 1}) {
      SceneObject& shoulder = Pivot(world, side < 0 ? "ArmLeft" : "ArmRight", u, {0.36f * side, 0.66f, 0.0f});
      SwingPose& arm = shoulder.add<SwingPose>();
      // Both arms turn about the same z axis, so with equal phases one would go out while the
      // other came in. The half cycle below mirrors them, and the rate copied from the sway keeps
      // them in time with it.
      arm.axis = Vec3(0, 0, 1);
      arm.idleDegrees = 4.0f;
      arm.idleCyclesPerSecond = sway.idleCyclesPerSecond;
      arm.phase = side < 0 ? sway.phase : sway.phase + 0.5f;  // both arms out and in together
      Part(world, "Arm", &shoulder.node(), Shape::Capsule, {0.035f * side, -0.3f, 0.0f}, {0.17f, 0.66f, 0.17f},
           Look{look.shirt, {0.0f, 0.0f, 6.0f * side}, 8});
      Part(world, "Hand", &shoulder.node(), Shape::Sphere, {0.07f * side, -0.64f, 0.0f}, Vec3(0.17f), Look{look.skin, {}, 8});
    }
    Part(world, "Head", u, Shape::Sphere, kAdultHead, kAdultHeadSize, Look{look.skin, {}, 14});
    Part(world, "Nose", u, Shape::Sphere, kAdultHead + Vec3(0.0f, -0.01f, FrontZ(kAdultHeadSize * 0.5f, 0.0f, -0.01f)),
         {0.09f, 0.08f, 0.08f}, Detail(look.skin));
    for (int side : {-1, 1})
      Part(world, side < 0 ? "EarLeft" : "EarRight", u, Shape::Sphere, kAdultHead + Vec3(0.25f * side, -0.02f, 0.0f),
           {0.09f, 0.13f, 0.07f}, Detail(look.skin));
    AdultStyle(world, u, v, look);
    return person;
  });
}

}  // namespace sv
