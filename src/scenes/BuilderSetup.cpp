#include "scenes/BuilderSetup.h"

#include "building/BuilderCreator.h"
#include "scenes/TitlePopupTemplate.h"
#include "scenes/models/BuildModels.h"

namespace sv {

void AddBuilderCreator(World& world) {
  BuilderCreator& creator = world.create("BuilderCreator").add<BuilderCreator>();
  creator.m_builderNormal = StartingHouseModel();
  creator.m_Object_HouseBuild = NewHouseModel();
  creator.m_Object_TreeBuild_1 = TreeKind1Model();
  creator.m_Object_TreeBuild_2 = TreeKind2Model();
  creator.m_Object_DogBuild = DogModel();
  creator.m_Object_CatBuild = CatModel();
  creator.m_Object_CarBuild = CarModel();
  creator.m_popup_Title = TitlePopupTemplate();
}

}  // namespace sv
