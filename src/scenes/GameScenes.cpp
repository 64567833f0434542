#include "scenes/GameScenes.h"

#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

// Stands in for the start menu until the menus are built: the challenges' Home buttons and
// the HUD's home button already return here by build index.
void BuildStartMenuPlaceholder(World& world) {
  SceneObject& screen = kit::Screen(world, "StartMenu", false);
  kit::Text(world, "Text_Title", &screen.node(), kit::Place{{0.5f, 0.4f}, {1400, 200}}, "Sumville", 160,
            palette::kInk);
}

}  // namespace

void RegisterGameScenes(World& world) {
  world.registerScene(kStartMenuBuildIndex, kStartMenuSceneName, BuildStartMenuPlaceholder);
}

}  // namespace sv
