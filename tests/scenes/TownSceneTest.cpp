// The real town, loaded as the game loads it: what it holds, where the player starts, and the
// main roads of play through it (walking, the pond, a mission, the build button, the camera),
// plus the layout of its interface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/CharacterAnimator.h"
#include "character/CharacterMovement.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/services/DebugLog.h"
#include "scenes/GameScenes.h"
#include "scenes/Layers.h"
#include "scenes/ModelExtent.h"
#include "support/GameTest.h"
#include "support/LayoutCheck.h"
#include "town/CharacterCollision.h"
#include "town/GamePlay.h"
#include "town/MissionMark.h"
#include "town/UIManager.h"

namespace sv {
namespace {

using testing::Extent;
using testing::Grow;

Vec3 Flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }
float HeadingTowards(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  return glm::degrees(std::atan2(d.x, d.z));
}

class TownScene : public testing::GameTest {
 protected:
  // Opens the town as a returning player would (the help panel already seen), on `plot` with
  // character `character`.
  void open(int plot = 3, int character = 0) {
    Preferences::SetInt("m_now_Number_Ground", plot);
    Preferences::SetInt("m_number_Character", character);
    Preferences::SetInt("IsHelp", 1);
    RegisterGameScenes(world);
    world.loadSceneNow(kTownBuildIndex);
    frames(2);
  }

  GamePlay& town() { return *GamePlay::Instance(); }
  SceneObject& character() { return *world.findObject("Character"); }
  CharacterBody& body() { return *character().get<CharacterBody>(); }
  CharacterCollision& near() { return *character().get<CharacterCollision>(); }
  Node& rig() { return *CharacterMovement::Instance()->m_characterProperties.m_mainCamera; }
  Joystick& stick() { return *CharacterMovement::Instance()->m_characterProperties.m_variableJoystick; }
  Node& homePlot() { return *town().PlayerPlot(); }
  Vec3 arrival() { return homePlot().child(0)->position(); }
  Vec3 position() { return character().node().position(); }
  Animator& animator() { return *character().get<CharacterAnimator>()->m_animator; }

  // Puts the character at `where`, the view (and so the walk) turned toward `target`.
  void standFacing(Vec3 where, Vec3 target) {
    const float heading = HeadingTowards(where, target);
    rig().setRotation(RotationFromEuler({0.0f, heading, 0.0f}));
    character().node().setRotation(RotationFromEuler({0.0f, heading, 0.0f}));
    body().teleport(where);
    frames(2);
  }
  // Pushes the stick forward for up to `maxSeconds`, until `done` says so; true when it did.
  template <class Done>
  bool walkUntil(float maxSeconds, Done done) {
    stick().setKeyboardPush({0.0f, 1.0f});
    bool reached = false;
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && !reached; ++i) {
      frames(1);
      reached = done();
    }
    stick().setKeyboardPush({0.0f, 0.0f});
    return reached;
  }
  void removePickups() {
    for (Node* pickup : town().m_parent_BookAndLightningMath->children()) pickup->object().remove();
    frames(1);
  }
  std::vector<SceneObject*> named(std::string_view name) {
    std::vector<SceneObject*> found;
    for (SceneObject* object : world.objects())
      if (object->name() == name) found.push_back(object);
    return found;
  }
};

TEST_F(TownScene, BuildsWithoutComplaintAndGivesTheControllerEverythingItNeeds) {
  DebugLog::Capture log;
  open();
  EXPECT_TRUE(log.lines().empty()) << log.text();
  EXPECT_EQ(world.sceneName(), kTownSceneName);

  ASSERT_GE(town().m_list_NPC.size(), 12u);
  int marked = 0;
  for (const Ref<NPCData>& ref : town().m_list_NPC) {
    NPCData* person = ref.get();
    ASSERT_NE(person, nullptr);
    Node* mark = person->node().find("Mark");
    ASSERT_NE(mark, nullptr) << person->object().name();
    const Collider* body = person->object().get<Collider>();
    ASSERT_NE(body, nullptr) << person->object().name();
    EXPECT_EQ(body->layer, layers::kCarrier);
    EXPECT_FALSE(body->isSensor) << "townspeople are bumped into, not walked through";
    const bool carries = person->m_isHas_Book || person->m_isHas_LightningMath;
    EXPECT_EQ(mark->object().activeSelf(), carries) << person->object().name();
    marked += carries;
    // The sign in the star tells the kind of mission.
    if (carries) {
      EXPECT_EQ(mark->find("BookSign")->object().activeSelf(), person->m_isHas_Book) << person->object().name();
      EXPECT_EQ(mark->find("BoltSign")->object().activeSelf(), person->m_isHas_LightningMath) << person->object().name();
    }
  }
  EXPECT_GE(marked, 1);

  ASSERT_GE(town().m_list_groundBook.size(), 1u);
  for (const Ref<Node>& piece : town().m_list_groundBook) {
    ASSERT_NE(piece.get(), nullptr);
    EXPECT_NE(piece->object().get<Model>(), nullptr) << piece->object().name();
    EXPECT_EQ(piece->eulerAngles().y, 0.0f) << piece->object().name() << " must be axis-aligned";
  }

  ASSERT_EQ(town().m_listHourse.size(), 5u);
  for (const Ref<Node>& ref : town().m_listHourse) {
    Node& plot = *ref;
    const std::string name = plot.object().name();
    ASSERT_NE(plot.child(0), nullptr) << name;
    for (const char* anchor : {"PointCar", "PointCat", "PointDog"}) {
      ASSERT_NE(plot.find(anchor), nullptr) << name << " " << anchor;
      EXPECT_NE(plot.find(anchor)->child(0), nullptr) << name << " " << anchor;
    }
    ASSERT_NE(plot.find("PointTree"), nullptr) << name;
    EXPECT_NE(plot.find("PointTree")->child(0), nullptr) << name;
    EXPECT_NE(plot.find("PointTree")->child(1), nullptr) << name;
    EXPECT_EQ(plot.parent(), town().m_listHourse[0]->parent()) << "the plot placer builds under the plots' parent";
  }

  // The first batch's pickups: in the pickups' parent, tagged, each with one mission.
  Node& pickups = *town().m_parent_BookAndLightningMath;
  EXPECT_GE(pickups.childCount(), 8);
  for (Node* pickup : pickups.children()) {
    EXPECT_EQ(pickup->object().tag(), "Coin");
    const NPCData* data = pickup->object().get<NPCData>();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->m_isHas_Book, data->m_isHas_LightningMath);
    const Collider* sensor = pickup->object().get<Collider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isSensor);
    EXPECT_EQ(sensor->layer, layers::kCarrier);
  }

  // The proximity check reads an NPCData off every collider it finds on the carrier layer.
  for (SceneObject* object : world.objects()) {
    const Collider* collider = object->get<Collider>();
    if (collider && collider->layer == layers::kCarrier) {
      EXPECT_NE(object->get<NPCData>(), nullptr) << object->name() << " is on the carrier layer";
    }
  }

  // The pond is water the character can wade into.
  const std::vector<SceneObject*> water = [&] {
    std::vector<SceneObject*> tagged;
    for (SceneObject* object : world.objects())
      if (object->tag() == "Water") tagged.push_back(object);
    return tagged;
  }();
  ASSERT_FALSE(water.empty());
  for (SceneObject* pond : water) {
    ASSERT_NE(pond->get<Collider>(), nullptr);
    EXPECT_TRUE(pond->get<Collider>()->isSensor);
    EXPECT_EQ(pond->get<Collider>()->layer, layers::kWater);
  }
}

TEST_F(TownScene, PickupGroundAndTownspeopleStandClearOfObstaclesAndWater) {
  open();
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  const LayerMask blocked = LayerBit(layers::kObstacle) | LayerBit(layers::kWater);
  // Anywhere a pickup may land, the character can get within reach of it. Every point of a
  // piece lies within 1.07 of this grid, so a collider of radius 0.35 (a trunk, the thinnest)
  // anywhere on it reaches into one of the spheres.
  for (const Ref<Node>& ref : town().m_list_groundBook) {
    Node& piece = *ref;
    const Vec3 size = piece.object().get<Model>()->size * piece.localScale();
    const Vec3 center = piece.position();
    for (float x = -size.x * 0.5f; x <= size.x * 0.5f + 0.01f; x += 1.5f)
      for (float z = -size.z * 0.5f; z <= size.z * 0.5f + 0.01f; z += 1.5f) {
        const Vec3 at = center + Vec3(x, 0.6f, z);
        EXPECT_TRUE(physics.overlapSphere(at, 0.9f, blocked).empty())
            << piece.object().name() << " at " << at.x << ", " << at.z;
      }
  }
  // Every townsperson stands on open ground, with room in front to walk up to them.
  for (const Ref<NPCData>& ref : town().m_list_NPC) {
    Node& person = ref->node();
    EXPECT_NEAR(person.position().y, 0.0f, 1e-4f) << person.object().name();
    for (float ahead : {0.0f, 1.5f, 2.5f, 3.5f}) {
      const Vec3 at = person.position() + Flat(person.forward()) * ahead + Vec3(0, 0.8f, 0);
      EXPECT_TRUE(physics.overlapSphere(at, 0.45f, blocked).empty())
          << person.object().name() << " " << ahead << " ahead";
    }
  }
  // Every plot's arrival point, and the way from it to the street, is open too.
  for (const Ref<Node>& plot : town().m_listHourse)
    for (float ahead : {0.0f, 1.5f, 3.0f}) {
      const Vec3 at = plot->child(0)->position() + Flat(plot->forward()) * ahead + Vec3(0, 0.8f, 0);
      EXPECT_TRUE(physics.overlapSphere(at, 0.45f, blocked).empty()) << plot->object().name();
    }
}

TEST_F(TownScene, StartsOnItsPlotWithThatHouseHiddenAndOnlyTheChosenCharacterShown) {
  struct Case {
    int plot, character;
  };
  for (Case c : {Case{1, 0}, Case{3, 2}, Case{5, 5}}) {
    open(c.plot, c.character);
    SCOPED_TRACE("plot " + std::to_string(c.plot) + ", character " + std::to_string(c.character));
    EXPECT_LT(glm::length(Flat(position() - arrival())), 0.05f);
    EXPECT_GT(position().y, -0.02f);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(town().m_listHourse[static_cast<size_t>(i)]->object().activeSelf(), i != c.plot - 1) << "plot " << i + 1;
    Node& root = character().node();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(root.child(i)->object().activeSelf(), i == c.character) << "model " << i;
    EXPECT_EQ(&animator(), root.child(c.character)->object().get<Animator>());
    // The view starts on the character, from behind and above.
    EXPECT_LT(glm::length(Flat(rig().position() - position())), 0.01f);
  }
}

TEST_F(TownScene, TheStickWalksAlongTheViewOnTheGroundAndSwingsTheLimbs) {
  open(3);
  const Vec3 start = position();
  const Vec3 view = glm::normalize(Flat(world.findObject("MainCamera")->node().forward()));
  Node& legLeft = *character().node().child(0)->find("LegLeft");
  Node& legRight = *character().node().child(0)->find("LegRight");
  float lowest = position().y, widestSwing = 0.0f;
  bool opposite = true;
  stick().setKeyboardPush({0.0f, 1.0f});
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lowest = std::min(lowest, position().y);
    const float left = legLeft.localEulerAngles().x, right = legRight.localEulerAngles().x;
    const float l = left > 180.0f ? left - 360.0f : left, r = right > 180.0f ? right - 360.0f : right;
    widestSwing = std::max(widestSwing, std::fabs(l));
    if (std::fabs(l) > 5.0f) opposite &= l * r < 0.0f;
  }
  const Vec3 moved = Flat(position() - start);
  EXPECT_GT(glm::length(moved), 5.0f);
  EXPECT_GT(glm::dot(glm::normalize(moved), view), 0.99f);
  EXPECT_GT(glm::dot(Flat(character().node().forward()), view), 0.98f) << "the character turns to the walk";
  EXPECT_GT(lowest, -0.05f) << "it must not sink into the ground";
  EXPECT_FLOAT_EQ(animator().GetFloat("Speed_f"), 0.75f);
  EXPECT_GT(widestSwing, 15.0f);
  EXPECT_TRUE(opposite) << "the legs swing in opposite phases";

  stick().setKeyboardPush({0.0f, 0.0f});
  frames(2);
  const Vec3 stopped = position();
  seconds(1.0f);
  EXPECT_LT(glm::length(Flat(position() - stopped)), 0.01f);
  EXPECT_NEAR(position().y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(animator().GetFloat("Speed_f"), 0.0f);
}

TEST_F(TownScene, WalkingIntoThePondCostsTenAndSendsTheCharacterHome) {
  open(3);
  SceneObject* pond = nullptr;
  for (SceneObject* object : world.objects())
    if (object->tag() == "Water") pond = object;
  ASSERT_NE(pond, nullptr);
  const Vec3 centre = pond->node().position();
  const float radius = pond->get<Collider>()->shape.radius;
  const Vec3 fromHome = glm::normalize(Flat(arrival() - centre));
  standFacing(Flat(centre) + fromHome * (radius + 2.5f), Flat(centre));
  ASSERT_EQ(GameData::m_now_Money, 0);

  EXPECT_TRUE(walkUntil(3.0f, [] { return GameData::m_now_Money != 0; }));
  EXPECT_EQ(GameData::m_now_Money, -10);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -10);
  EXPECT_LT(glm::length(Flat(position() - arrival())), 0.5f);
  EXPECT_EQ(UIManager::Instance()->m_Text_Money->text, "-10");
  frames(30);
  EXPECT_EQ(GameData::m_now_Money, -10) << "once home, the pond is far away";
}

TEST_F(TownScene, WalkingUpToATownspersonWithAMissionLetsTakeOpenItsChallenge) {
  open(3);
  removePickups();  // only the townsperson is in reach, whatever the draw scattered
  NPCData* person = nullptr;
  for (const Ref<NPCData>& ref : town().m_list_NPC)
    if (!person && (ref->m_isHas_Book || ref->m_isHas_LightningMath)) person = ref.get();
  ASSERT_NE(person, nullptr);
  const bool book = person->m_isHas_Book;
  const Vec3 at = person->node().position();
  standFacing(at + Flat(person->node().forward()) * 3.5f, at);
  EXPECT_FALSE(near().isNearAny());

  ASSERT_TRUE(walkUntil(2.0f, [&] { return near().isNearAny(); }));
  EXPECT_EQ(near().m_previous_NPCData.get(), person);
  EXPECT_LT(glm::length(Flat(position() - at)), 2.0f);
  frames(10);
  EXPECT_GT(glm::length(Flat(position() - at)), 0.6f) << "the townsperson is solid";

  const int open = town().m_number_PlayNow;
  ASSERT_TRUE(tap("Button_Take"));
  const std::vector<SceneObject*> challenge = named(book ? "Book" : "LightningMath");
  ASSERT_EQ(challenge.size(), 1u);
  EXPECT_TRUE(challenge[0]->activeInHierarchy());
  EXPECT_TRUE(named(book ? "LightningMath" : "Book").empty());
  EXPECT_FALSE(person->node().find("Mark")->object().activeSelf());
  EXPECT_EQ(person->object().tag(), "Untagged");
  EXPECT_FALSE(UIManager::Instance()->m_Object_Radar->activeSelf());
  EXPECT_EQ(town().m_number_PlayNow, open - 1);
}

TEST_F(TownScene, TheBuildButtonShowsNearTheHomePlotAndOpensTheBuildMenu) {
  open(2);
  SceneObject& build = *world.findObject("Button_Build");
  EXPECT_TRUE(build.activeSelf()) << "the character starts at home";
  const Vec3 street = arrival() + Flat(homePlot().forward()) * 5.5f;  // out on the street
  body().teleport(street);
  frames(3);
  EXPECT_FALSE(build.activeSelf());
  body().teleport(arrival());
  frames(3);
  ASSERT_TRUE(build.activeSelf());
  ASSERT_TRUE(tap("Button_Build"));
  EXPECT_EQ(named("BuildMenu").size(), 1u);
  EXPECT_FALSE(CharacterMovement::Instance()->enabled());
}

TEST_F(TownScene, TheCameraLooksDownAtTheCharacterAndComesInFrontOfAHouseBehindIt) {
  open(3);
  Node& view = world.findObject("MainCamera")->node();
  const Camera& camera = *view.object().get<Camera>();
  auto headInView = [&] {
    const Vec3 head = position() + Vec3(0, 1.4f, 0);
    const Vec3 toHead = glm::normalize(head - view.position());
    return glm::degrees(std::acos(glm::dot(toHead, view.forward()))) < camera.fieldOfView * 0.4f;
  };
  stick().setKeyboardPush({0.0f, 1.0f});
  frames(40);
  stick().setKeyboardPush({0.0f, 0.0f});
  frames(2);
  EXPECT_TRUE(headInView());
  EXPECT_GT(view.position().y, position().y + 2.5f);
  EXPECT_LT(view.forward().y, -0.2f) << "it looks down";
  const float open = glm::distance(view.position(), position() + Vec3(0, 1.4f, 0));
  EXPECT_GT(open, 6.0f);

  // Right in front of a neighbour's house, looking away from it: the house would hide the
  // character, so the camera stops at its wall.
  Node& neighbour = *town().m_listHourse[3];
  const Vec3 door = neighbour.position() + Flat(neighbour.forward()) * 2.6f;
  standFacing(door, door + Flat(neighbour.forward()));
  const float pulled = glm::distance(view.position(), position() + Vec3(0, 1.4f, 0));
  EXPECT_LT(pulled, 2.0f);
  EXPECT_TRUE(headInView());
}

TEST_F(TownScene, MarksFloatClearAboveEveryTownspersonsHead) {
  open();
  // Held still at their resting height, then measured at the bottom of their bob.
  std::vector<float> bobs;
  for (const Ref<NPCData>& ref : town().m_list_NPC) {
    MissionMark& mark = *ref->node().find("Mark")->object().get<MissionMark>();
    bobs.push_back(mark.m_bobHeight);
    mark.m_bobHeight = 0.0f;
  }
  frames(1);
  size_t i = 0;
  for (const Ref<NPCData>& ref : town().m_list_NPC) {
    Node& person = ref->node();
    Node& mark = *person.find("Mark");
    Extent body, sign;
    for (Node* child : person.children())
      if (child != &mark) Grow(*child, body);
    Grow(mark, sign, false);
    EXPECT_GT(sign.min.y - bobs[i++], body.max.y + 0.03f) << person.object().name();
    EXPECT_NEAR(body.min.y, 0.0f, 0.03f) << person.object().name() << " stands on the ground";
  }
}

TEST_F(TownScene, TheInterfaceFitsWithoutOverlapsOnPhoneAndDesktopScreens) {
  open();
  SceneObject& controls = *world.findObject("TownControls");
  SceneObject& hud = *world.findObject("HUD");
  for (Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(1280, 720), Vec2(1440, 1080)}) {
    world.service<Interface>().setScreenSize(screen);
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    std::vector<std::string> faults;
    testing::CheckLayout(*controls.get<Rect>(), faults);
    testing::CheckLayout(*hud.get<Rect>(), faults);
    // The two screens lie on top of each other: nothing of one may cover the other's.
    for (Node* a : controls.node().children())
      for (Node* b : hud.node().children()) {
        Rect* ra = a->object().get<Rect>();
        Rect* rb = b->object().get<Rect>();
        if (!ra || !rb || testing::DrawsNothing(*ra) || testing::DrawsNothing(*rb)) continue;
        if (testing::Overlap(ra->box(), rb->box()))
          faults.push_back(a->object().name() + " overlaps the HUD's " + b->object().name());
      }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;

    const Vec2 canvas = world.service<Interface>().canvasSize();
    const Box pad = world.findObject("Joystick")->get<Rect>()->box();
    EXPECT_GE(pad.size().x, 300.0f);
    EXPECT_LT(pad.max.x, canvas.x * 0.3f);
    EXPECT_GT(pad.min.y, canvas.y * 0.5f);
    const Box drag = world.findObject("DragArea")->get<Rect>()->box();
    EXPECT_FALSE(testing::Overlap(drag, pad));
    EXPECT_NEAR(drag.min.x, canvas.x / 3.0f, 1.0f);
    EXPECT_NEAR(drag.max.x, canvas.x, 1.0f);
    EXPECT_NEAR(drag.size().y, canvas.y, 1.0f);
    for (const char* name : {"Button_Take", "Button_Build", "Button_Map"}) {
      const Box button = world.findObject(name)->get<Rect>()->box();
      EXPECT_GT(button.min.x, pad.max.x + 200.0f) << name << " must be well clear of the stick";
      EXPECT_GT(button.min.y, canvas.y * 0.6f) << name;
    }
  }
}

TEST_F(TownScene, PanelsOpenedInTheTownCoverTheStickAndTheButtons) {
  open();
  Interface& ui = world.service<Interface>();
  const Vec2 take = world.findObject("Button_Take")->get<Rect>()->box().center();
  const Vec2 pad = world.findObject("Joystick")->get<Rect>()->box().center();
  EXPECT_NE(ui.hitTest(take), nullptr);
  world.clone(UIManager::Instance()->m_endCanvas, UIManager::Instance()->m_uiParent.get());
  frames(1);
  EXPECT_EQ(ui.hitTest(take), nullptr);
  EXPECT_EQ(ui.hitTest(pad), nullptr);
}

}  // namespace
}  // namespace sv
