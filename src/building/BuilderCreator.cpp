#include "building/BuilderCreator.h"

#include <string>

#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "platform/ui/Widgets.h"
#include "state/GameData.h"
#include "town/GamePlay.h"

namespace sv {
namespace {

Quat Heading(const Node& node) { return RotationFromEuler(Vec3(0.0f, node.eulerAngles().y, 0.0f)); }

}  // namespace

// Why the placing below logs and skips instead of failing: the operations that add a build run
// after the build menu has saved the purchase (GameData::Buy: the price with the build), so the
// purchase itself is never lost. A town without GamePlay, without the player's plot or without
// a spot node only leaves that build unshown until a visit of a complete town rebuilds it. The
// real town always has all of them; only a broken scene gets here.

void BuilderCreator::Init() {
  PlaceHouse(GameData::m_houseName.empty() ? m_firstHouseTemplate : m_houseTemplate, "the house");
  if (GameData::m_hasCat != 0) PlaceAtSpot(m_catTemplate, "PointCat", 0, "the cat");
  if (GameData::m_hasDog != 0) PlaceAtSpot(m_dogTemplate, "PointDog", 0, "the dog");
  if (!GameData::m_tree1.empty())
    PlaceAtSpot(GameData::m_tree1 == "1" ? m_tree1Template : m_tree2Template, "PointTree", 0,
                "the tree of spot 0");
  if (!GameData::m_tree2.empty())
    PlaceAtSpot(GameData::m_tree2 == "1" ? m_tree1Template : m_tree2Template, "PointTree", 1,
                "the tree of spot 1");
  if (GameData::m_hasCar != 0) PlaceAtSpot(m_carTemplate, "PointCar", 0, "the car");
}

void BuilderCreator::PlaceNewHouse() {
  if (SceneObject* old = m_house.get()) old->remove();
  m_house.reset();
  PlaceHouse(m_houseTemplate, "the bought house");
  // TRANSLATORS: a big banner over the town when a child has bought a new house; about 24
  // letters of room.
  ShowTitle(TR_NOOP("Add New House!"));
}

void BuilderCreator::PlaceNewCar() {
  PlaceAtSpot(m_carTemplate, "PointCar", 0, "the car");
  // TRANSLATORS: a big banner over the town when a child has bought a car for their house; about
  // 24 letters of room.
  ShowTitle(TR_NOOP("Car Added To Your House!"));
}

void BuilderCreator::PlaceNewCat() {
  PlaceAtSpot(m_catTemplate, "PointCat", 0, "the cat");
  // TRANSLATORS: a big banner over the town when a child has bought a cat for their house; about
  // 24 letters of room.
  ShowTitle(TR_NOOP("Cat Added To Your House!"));
}

void BuilderCreator::PlaceNewDog() {
  PlaceAtSpot(m_dogTemplate, "PointDog", 0, "the dog");
  // TRANSLATORS: a big banner over the town when a child has bought a dog for their house; about
  // 24 letters of room.
  ShowTitle(TR_NOOP("Dog Added To Your House!"));
}

void BuilderCreator::PlaceNewTree(int treeNumber, int treeCount) {
  const int spot = treeNumber == 0 ? 0 : 1;
  PlaceAtSpot(treeCount == 0 ? m_tree1Template : m_tree2Template, "PointTree", spot,
              spot == 0 ? "the tree of spot 0" : "the tree of spot 1");
  // TRANSLATORS: a big banner over the town when a child has bought a tree for their house;
  // about 24 letters of room.
  ShowTitle(TR_NOOP("Tree Added To Your House!"));
}

Node* BuilderCreator::Plot(const char* placing) const {
  GamePlay* town = GamePlay::Instance();
  if (town == nullptr) {
    DebugLog::Error(std::string("BuilderCreator cannot place ") + placing +
                    ": the town has no GamePlay; the saved progress keeps it");
    return nullptr;
  }
  Node* plot = town->PlayerPlot();
  if (plot == nullptr)
    DebugLog::Error(std::string("BuilderCreator cannot place ") + placing + ": GamePlay.m_plots has no plot " +
                    std::to_string(GameData::m_plot) + "; the saved progress keeps it");
  return plot;
}

void BuilderCreator::PlaceHouse(const Template& house, const char* placing) {
  Node* plot = Plot(placing);
  if (plot == nullptr) return;
  if (!house) {
    DebugLog::Error(std::string("BuilderCreator has no template for ") + placing + "; nothing is placed");
    return;
  }
  m_house = world().clone(house, plot->position(), Heading(*plot), plot->parent());
  m_lastPlaced = m_house;
}

void BuilderCreator::PlaceAtSpot(const Template& build, const char* pointName, int spotIndex, const char* placing) {
  Node* plot = Plot(placing);
  if (plot == nullptr) return;
  Node* point = plot->find(pointName);
  Node* spot = point ? point->child(spotIndex) : nullptr;
  Node* turn = point ? point->child(0) : nullptr;
  if (spot == nullptr || turn == nullptr) {
    DebugLog::Error(std::string("BuilderCreator cannot place ") + placing + ": plot " +
                    std::to_string(GameData::m_plot) + " has no child " + std::to_string(spotIndex) +
                    " under \"" + pointName + "\"; the saved progress keeps it");
    return;
  }
  if (!build) {
    DebugLog::Error(std::string("BuilderCreator has no template for ") + placing + "; nothing is placed");
    return;
  }
  m_lastPlaced = world().clone(build, spot->position(), Heading(*turn), plot->parent());
}

void BuilderCreator::ShowTitle(const char* message) {
  if (!m_popupTemplate) {
    DebugLog::Error(std::string("BuilderCreator has no title popup for \"") + message + "\"");
    return;
  }
  SceneObject& popup = world().clone(m_popupTemplate);
  Node* banner = popup.node().child(1);
  Node* holder = banner ? banner->child(0) : nullptr;
  Label* label = holder ? holder->object().get<Label>() : nullptr;
  if (label == nullptr) {
    DebugLog::Error(std::string("the title popup has no Label on its child 1's child 0; \"") + message +
                    "\" is not shown");
    return;
  }
  label->text = Tr(message);
}

}  // namespace sv
