#include "scenes/TownMapTemplate.h"

#include "character/CharacterMovement.h"
#include "platform/text/Translations.h"
#include "platform/ui/Minimap.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/ParentSettings.h"
#include "town/GamePlay.h"
#include "town/HudCover.h"
#include "town/TownMap.h"

namespace sv {
namespace {

using kit::Place;

// Above the town's interface and what it opens, below the help and the pause curtain.
constexpr int kMapLayer = 4;
constexpr float kMapSide = 860.0f;

constexpr Color kMapCharacter = Rgb(0xef5b5b);
constexpr Color kMapRoute = Rgb(0xffd60a);  // the guide's yellow
constexpr Vec2 kOwnLotSize{12.0f, 11.0f};

}  // namespace

Template TownMapTemplate(Vec3 center, float radius, std::vector<MinimapArea> ground) {
  return Template([center, radius, ground](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "TownMap", true, kMapLayer);
    root.get<Panel>()->backdropColor = Rgb(0x101830, 0.8f);
    root.add<HudCover>();
    TownMap& town = root.add<TownMap>();
    // A tap anywhere closes the map: an invisible button under the rest fills the screen.
    SceneObject& anywhere = world.create("Button_CloseMap", &root.node());
    anywhere.add<Rect>().fill();
    Button& close = anywhere.add<Button>();
    kit::OnClick(close, town, &TownMap::Click_Close);

    // TRANSLATORS: the title over the town's map; about 18 letters.
    kit::Text(world, "Text_Title", &root.node(), Place{{0.5f, 0}, {1000, 110}, {0, 20}}, Tr("Your town"), 90,
              palette::kWhite);
    SceneObject& face = kit::Element(world, "Map", &root.node(), Place{{0.5f, 0.5f}, {kMapSide, kMapSide}, {0, 30}});
    Minimap& map = face.add<Minimap>();
    map.fixedCenter = center;
    map.radius = radius;
    map.areas = ground;
    if (GamePlay* game = GamePlay::Instance()) {
      if (Node* plot = game->PlayerPlot()) {
        map.areas.push_back(MinimapArea{plot->position(), kOwnLotSize, plot->eulerAngles().y, 1.0f, kMapOwnLot});
        map.track(Ref<Node>(*plot), palette::kWhite, 90.0f, BlipKind::House);
      }
      if (Node* character = game->m_character.get()) {
        map.track(Ref<Node>(*character), kMapCharacter, 70.0f, BlipKind::Arrow);
        map.route.from = *character;
      }
    }
    map.route.color = kMapRoute;
    map.route.dotSize = 16.0f;
    map.route.dotSpacing = 30.0f;
    if (MapTurnsWithView())
      if (CharacterMovement* movement = CharacterMovement::Instance())
        map.upAlong = movement->m_characterProperties.m_mainCamera;
    town.m_map = map;
    // TRANSLATORS: the line under the town's map: a tap anywhere on the screen closes it; about
    // 30 letters.
    kit::Text(world, "Text_Close", &root.node(), Place{{0.5f, 1}, {1000, 70}, {0, -10}}, Tr("Tap anywhere to close"),
              52, palette::kWhite);

    return root;
  });
}

}  // namespace sv
