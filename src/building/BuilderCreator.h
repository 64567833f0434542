// The town's plot placer: puts the player's house and the bought builds on the player's plot.
// At start it rebuilds the plot from the saved progress; after the build menu has paid, it
// records the new build, clones it into its spot and shows a short title popup. It never takes
// money and never refuses.
//
// The plot: P is GamePlay's m_plots entry for the player's plot, R its parent. P's
// position and y angle place the house. Under P, "PointCar", "PointCat", "PointDog" and
// "PointTree" hold the spots: child 0 of each, and child 1 of "PointTree" for the second tree
// spot. A build stands at its spot's position turned to the y angle of child 0 of the spot's
// named node (so both trees share one heading). Every clone becomes a child of R keeping its
// world placement, so it stays visible while P itself is hidden.
#pragma once

#include "platform/core/Template.h"
#include "state/Singleton.h"

namespace sv {

class BuilderCreator : public Singleton<BuilderCreator> {
 public:
  // The house now standing on the plot; set by this component (buying the house replaces it).
  Ref<SceneObject> m_house;
  // The build placed last (the house or a build at its spot), for the camera to look at.
  Ref<SceneObject> m_lastPlaced;
  // Set by the scene.
  Template m_firstHouseTemplate;  // the house on the plot before one is bought
  Template m_houseTemplate;       // the bought house
  Template m_tree1Template;       // tree of kind 1
  Template m_tree2Template;       // tree of kind 2
  Template m_dogTemplate;
  Template m_catTemplate;
  Template m_carTemplate;
  Template m_popupTemplate;  // its child 1's child 0 holds the Label that shows the message

  // Rebuilds the plot from the saved progress, with no popup: the house, then the cat, the
  // dog, tree spot 0, tree spot 1 and the car. Runs once at start.
  void Init();

  // Each places a build that was just bought (GameData::Buy saved it) and shows its popup.
  void PlaceNewHouse();
  void PlaceNewCar();
  void PlaceNewCat();
  void PlaceNewDog();
  // treeNumber 0: tree spot 0, otherwise spot 1. treeCount 0: kind 1, otherwise kind 2.
  void PlaceNewTree(int treeNumber, int treeCount);

 protected:
  void onStart() override { Init(); }

 private:
  // The player's plot node P, or nullptr with a log line naming what is missing.
  Node* Plot(const char* placing) const;
  // Clones at P turned to P's heading under R and remembers it in m_house.
  void PlaceHouse(const Template& house, const char* placing);
  // Clones at the spot (child `spotIndex` of the named node under P), turned to the heading of
  // that named node's child 0, under R.
  void PlaceAtSpot(const Template& build, const char* pointName, int spotIndex, const char* placing);
  // `message` is the English (marked with TR_NOOP where written), shown in the chosen language.
  void ShowTitle(const char* message);
};

}  // namespace sv
