#include "scenes/BuilderSetup.h"

#include "building/BuilderCreator.h"
#include "scenes/TitlePopupTemplate.h"
#include "scenes/kit/FittedBlocker.h"
#include "scenes/models/BuildModels.h"

namespace sv {

void AddBuilderCreator(World& world) {
  BuilderCreator& creator = world.create("BuilderCreator").add<BuilderCreator>();
  // Each build carries a blocker fitted to its model: nothing the child built can be walked
  // through, and nothing stops the child where no build stands.
  using kit::WithFittedBlocker;
  creator.m_builderNormal = WithFittedBlocker(StartingHouseModel());
  creator.m_Object_HouseBuild = WithFittedBlocker(NewHouseModel());
  creator.m_Object_TreeBuild_1 = WithFittedBlocker(TreeKind1Model());
  creator.m_Object_TreeBuild_2 = WithFittedBlocker(TreeKind2Model());
  creator.m_Object_DogBuild = WithFittedBlocker(DogModel());
  creator.m_Object_CatBuild = WithFittedBlocker(CatModel());
  creator.m_Object_CarBuild = WithFittedBlocker(CarModel());
  creator.m_popup_Title = TitlePopupTemplate();
}

}  // namespace sv
