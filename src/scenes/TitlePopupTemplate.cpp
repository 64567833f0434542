#include "scenes/TitlePopupTemplate.h"

#include "menus/ShowSound.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {

using kit::Place;

Template TitlePopupTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "TitlePopup", false);
    root.add<TitlePopup>();
    root.add<ShowSound>().m_sound = "build";
    // The order of the children is what BuilderCreator relies on: child 1's child 0 holds the text.
    // It lies over the build menu's title strip, so that taps on it reach no card, and the
    // menu's title turns into the news for a moment. Two stars peek out behind its ends.
    SceneObject& stars = kit::Element(world, "Stars", &root.node(), Place{{0.5f, 0.0f}, {1840, 210}, {0, 20}});
    auto star = [&](const char* name, float anchorX, float offsetX) {
      kit::Face(world, name, &stars.node(), Place{{anchorX, 0.5f}, {150, 150}, {offsetX, 0}}, palette::kWhite, 0)
          .picture = "star";
    };
    star("StarLeft", 0.0f, 25.0f);
    star("StarRight", 1.0f, -25.0f);
    Image& banner =
        kit::Face(world, "Banner", &root.node(), Place{{0.5f, 0.0f}, {1640, 180}, {0, 35}}, palette::kYellow, 90);
    kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1380, 160}}, "", 96, palette::kInk);
    return root;
  });
}

}  // namespace sv
