#include "scenes/StartMenuScene.h"

#include <string>

#include "ads/AdsController.h"
#include "menus/GiftCanvas.h"
#include "menus/MenuCharacter.h"
#include "menus/SceneMusic.h"
#include "menus/ShopCanvas.h"
#include "menus/SplashCanvas.h"
#include "menus/TitleBounce.h"
#include "menus/UIStart.h"
#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "platform/text/Translations.h"
#include "scenes/AgeCardTemplate.h"
#include "scenes/CharacterLooks.h"
#include "scenes/ChildrenTemplates.h"
#include "scenes/GameScenes.h"
#include "scenes/Palette.h"
#include "scenes/ParentsTemplates.h"
#include "scenes/SavingNotice.h"
#include "scenes/kit/InterfaceKit.h"
#include "scenes/models/ModelParts.h"
#include "scenes/models/PeopleModels.h"
#include "scenes/models/TownPropModels.h"
#include "town/MoneySounds.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

// Interface layers: the loading screen covers the menu and its panels, the splash covers all.
constexpr int kLoadingLayer = 15;
constexpr int kSplashLayer = 20;

// Where the menu's character stands: right of the buttons, as the camera sees it.
constexpr Vec3 kStageCenter{1.75f, 0.0f, 0.0f};

// A box by its top-left corner inside the parent.

// A coloured face that fills its parent: the opaque ground of a full-screen panel. Everything
// the panel shows goes inside it.
Image& Fill(World& world, std::string name, Node* parent, Color color) {
  // The Rect fills the parent, so no Place is needed and the face suits a parent of any size.
  SceneObject& object = world.create(std::move(name), parent);
  object.add<Rect>().fill();
  Image& image = object.add<Image>();
  image.color = color;
  return image;
}

Image& Icon(World& world, std::string name, Node* parent, Place place, std::string picture) {
  Image& image = kit::Face(world, std::move(name), parent, place, palette::kWhite, 0);
  image.picture = std::move(picture);
  return image;
}

// A panel's rounded title bar across its top, with the title in it; `sideRoom` is kept free at
// the two ends together (for the buttons a bar may carry).
Image& Banner(World& world, Node* panel, float width, const std::string& title, float sideRoom = 120.0f) {
  Image& banner = kit::Face(world, "Banner", panel, Place{{0.5f, 0}, {width, 170}}, palette::kPanelEdge, 60);
  kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {width - sideRoom, 150}}, title, 96,
            palette::kWhite);
  return banner;
}

// --- the menu's 3D stage --------------------------------------------------------------------

Model& Part(World& world, std::string name, Node* parent, Shape shape, Vec3 position, Vec3 size, Color color,
            Vec3 euler = Vec3(0.0f)) {
  // Returns the Model itself, so a caller can set segments or castsShadow straight on the result.
  return models::Part(world, std::move(name), parent, shape, position, size, models::Look{color, euler, 12, true});
}

// The stage with the character on it. It is the splash's m_revealed: hidden while the splash
// covers the menu, so the character steps into view as the splash lifts (and nothing is drawn
// unseen behind it meanwhile).
SceneObject& BuildStage(World& world, SceneObject*& character) {
  // Two objects come out of this: the returned root, which hides or shows stage and figure
  // together, and the figure alone through `character`, for UIStart.
  SceneObject& player = world.create("Player");
  Node* p = &player.node();
  // The stage fills heights 0 to 0.2. The rim is lower, 0 to 0.08, and 0.3 wider, which leaves a
  // ledge of 0.15 all round.
  Part(world, "Stage", p, Shape::Cylinder, kStageCenter + Vec3(0.0f, 0.1f, 0.0f), {2.4f, 0.2f, 2.4f}, palette::kYellow)
      .segments = 32;
  Part(world, "StageRim", p, Shape::Cylinder, kStageCenter + Vec3(0.0f, 0.04f, 0.0f), {2.7f, 0.08f, 2.7f},
       palette::kOrange)
      .segments = 32;
  SceneObject& figureRoot = world.create("Character", p);
  // 0.2 is the top of the stage, so the figure stands on it; the scale below grows it from that
  // point.
  figureRoot.node().setLocalPosition(kStageCenter + Vec3(0.0f, 0.2f, 0.0f));
  figureRoot.node().setLocalScale(Vec3(1.15f));
  // As on the town's character, child i is the model of character number i.
  for (int number = 0; number < kCharacterCount; ++number)
    world.clone(CharacterModel(number), &figureRoot.node()).setActive(false);
  // The clones above are all inactive, so no figure shows until one of them is switched on. They
  // must be added in number order, because their place among the children is what identifies them.
  figureRoot.add<MenuCharacter>();
  character = &figureRoot;
  player.setActive(false);
  return player;
}

void BuildBackdrop3D(World& world) {
  SceneObject& cameraObject = world.create("MenuCamera");
  // From x = 0 the stage at x = 1.75 appears on the right, which leaves the left for the buttons.
  // Tilted 7 degrees down, the middle of the view passes the stage at a height of about 0.8,
  // around the figure's body.
  cameraObject.node().setLocalPosition({0.0f, 1.35f, -4.6f});
  cameraObject.node().setLocalEulerAngles({7.0f, 0.0f, 0.0f});
  Camera& camera = cameraObject.add<Camera>();
  // The stage's centre is about 5.1 from the camera and so within this distance; the nearest tree
  // is almost 14 away, beyond it.
  camera.shadowDistance = 6.0f;
  // Straight ahead the ground ends at z = 18 + 45 = 63, more than 67 from the camera, so the fog
  // is complete at 60 before the rim is reached.
  camera.fogStart = 20.0f;
  camera.fogEnd = 60.0f;

  Model& ground = Part(world, "Ground", nullptr, Shape::Disc, {0.0f, 0.0f, 18.0f}, {90.0f, 1.0f, 90.0f},
                       Rgb(0x8fd96a));
  ground.segments = 40;
  ground.castsShadow = false;
  // A little of the town behind the stage, right of the buttons.
  world.clone(RoundTreeModel()).node().setPosition({6.4f, 0.0f, 7.5f});
  world.clone(PineTreeModel()).node().setPosition({3.4f, 0.0f, 12.0f});
  world.clone(RoundTreeModel(true)).node().setPosition({8.0f, 0.0f, 19.0f});
  SceneObject& house = world.clone(PlaceholderHouseModel(2));
  house.node().setPosition({10.5f, 0.0f, 15.0f});
  house.node().setEulerAngles({0.0f, 200.0f, 0.0f});
}

// --- the menu's interface -------------------------------------------------------------------

void BuildLoadingScreen(World& world, UIStart& start) {
  SceneObject& screen = kit::Screen(world, "Panel_Loading", true, kLoadingLayer);
  Image& back = Fill(world, "Background", &screen.node(), palette::kSky);
  Node* b = &back.node();
  Icon(world, "Image_Star", b, Place{{0.5f, 0.5f}, {220, 220}, {0, -290}}, "star");
  // TRANSLATORS: the loading screen's big word while the town is made ready; about 12 letters.
  kit::Text(world, "Text_Loading", b, Place{{0.5f, 0.5f}, {1100, 160}, {0, -80}}, Tr("Loading..."), 130, palette::kInk);
  start.m_sliderLoading = kit::MakeSlider(world, "Slider_Loading", b, Place{{0.5f, 0.5f}, {1200, 80}, {0, 90}},
                                          palette::kGreen, palette::kWhite);
  // TRANSLATORS: a tip for a child on the loading screen: friends with a star over their head
  // have a maths game; one line of about 38 letters.
  kit::Text(world, "Text_Tip", b, Place{{0.5f, 0.5f}, {1500, 110}, {0, 260}}, Tr("Tip: walk to a friend with a star!"),
            68, palette::kInk);
  screen.setActive(false);
  start.m_loadingScreen = screen;
}

void BuildSplash(World& world, SceneObject& revealed) {
  SceneObject& splash = kit::Screen(world, "Splash", true, kSplashLayer);
  splash.add<SplashCanvas>().m_revealed = revealed;
  Image& back = Fill(world, "Background", &splash.node(), palette::kSky);
  Node* b = &back.node();
  Image& title = kit::Face(world, "Title", b, Place{{0.5f, 0.5f}, {1200, 330}, {0, -120}}, palette::kOrange, 90);
  title.object().add<TitleBounce>();
  kit::Text(world, "Text_Title", &title.node(), Place{{0.5f, 0.5f}, {1100, 260}}, "Sumville", 220, palette::kWhite);
  Icon(world, "Image_Coin", b, Place{{0.5f, 0.5f}, {170, 170}, {-760, -120}}, "coin");
  Icon(world, "Image_Star", b, Place{{0.5f, 0.5f}, {170, 170}, {760, -120}}, "star");
  // TRANSLATORS: the splash screen's line under the game's name; about 28 letters.
  kit::Text(world, "Text_Subtitle", b, Place{{0.5f, 0.5f}, {1400, 120}, {0, 190}}, Tr("Let's play with numbers!"), 84,
            palette::kInk);
  kit::Text(world, "Text_Plus", b, Place{{0.5f, 0.5f}, {900, 110}, {0, 330}}, "1 + 2 = 3", 80, palette::kPurple);
}

void BuildMenuInterface(World& world, UIStart& start, SceneObject& menu) {
  Node* m = &menu.node();
  Image& title = kit::Face(world, "Title", m, At(80, 60, 1020, 250), palette::kOrange, 70);
  kit::Text(world, "Text_Title", &title.node(), Place{{0.5f, 0}, {960, 140}, {0, 15}}, "Sumville", 130,
            palette::kWhite);
  kit::Text(world, "Text_Subtitle", &title.node(), Place{{0.5f, 1}, {960, 70}, {0, -15}},
            // TRANSLATORS: the start menu's line under the game's name; about 30 letters.
            Tr("Math fun in a little town"), 56, palette::kCream);

  // TRANSLATORS: the start menu's big button that goes to the town to play; about 12 letters
  // beside a picture.
  Button& play = kit::MakeButton(world, "Button_Play", m, At(80, 370, 1020, 240), TrC("starting to play", "Play"),
                                 palette::kGreen, 120, "play");
  kit::OnClick(play, start, &UIStart::Click_Button_Play, std::string(kTownSceneName));
  Button& shop =
      // TRANSLATORS: the start menu's button that opens the choice of the character a child plays
      // as; about 6 letters beside a picture.
      kit::MakeButton(world, "Button_Shop", m, At(80, 670, 320, 180), Tr("Heroes"), palette::kBlue, 56, "swap");
  kit::OnClick(shop, start, &UIStart::Click_Button_Shop);
  // TRANSLATORS: the start menu's button that offers a gift of coins for a short video; about
  // 6 letters beside a picture.
  Button& gift = kit::MakeButton(world, "Button_Gift", m, At(430, 670, 320, 180), TrC("a gift for a video", "Gift"),
                                 palette::kPurple, 60, "gift");
  kit::OnClick(gift, start, &UIStart::Click_Button_Gift);
  // TRANSLATORS: the start menu's button that opens the game's page in the app store to give it
  // stars; about 6 letters beside a picture.
  Button& rate = kit::MakeButton(world, "Button_Rate", m, At(780, 670, 320, 180), TrC("rating the game", "Rate"),
                                 palette::kYellow, 60, "star");
  kit::OnClick(rate, start, &UIStart::Click_button_Rate);
  start.m_giftButton = gift.object();
  // Shown by the menu once the gift's ad is loaded (never while a parent says no videos).
  gift.object().setActive(false);
  // Small and out of the way: it is a grown-up's door.
  Button& parents =
      // TRANSLATORS: the small start-menu button to the parents' corner (behind a grown-up's
      // gate); about 9 letters wide.
      kit::MakeButton(world, "Button_Parents", m, At(80, 900, 300, 150), Tr("Parents"), palette::kGrey, 48);
  kit::OnClick(parents, start, &UIStart::Click_Button_Parents);
  // Only where several children share the device: back to "Who is playing?".
  // TRANSLATORS: a child's button on the start menu when another child of the device was
  // playing: back to "Who is playing?"; about 9 letters wide.
  Button& notMe = kit::MakeButton(world, "Button_NotMe", m, At(430, 900, 320, 150), Tr("Not me"), palette::kBlue, 52);
  kit::OnClick(notMe, start, &UIStart::Click_Button_NotMe);
  notMe.object().setActive(false);
  start.m_notMeButton = notMe.object();
}

}  // namespace

// --- the selection panel's pieces -----------------------------------------------------------

Image& FaceIcon(World& world, Node* parent, kit::Place place, const CharacterLook& look) {
  const float side = place.size.x;
  Image& face = kit::Face(world, "Face", parent, place, look.skin, side * 0.5f);
  Node* f = &face.node();
  kit::Face(world, "Hair", f, Place{{0.5f, 0}, {side, side * 0.3f}}, look.hair, side * 0.15f);
  kit::Face(world, "EyeLeft", f, Place{{0.5f, 0.5f}, Vec2(side * 0.12f), {-side * 0.17f, 0}}, palette::kInk,
            side * 0.06f);
  kit::Face(world, "EyeRight", f, Place{{0.5f, 0.5f}, Vec2(side * 0.12f), {side * 0.17f, 0}}, palette::kInk,
            side * 0.06f);
  kit::Face(world, "Smile", f, Place{{0.5f, 0.5f}, {side * 0.34f, side * 0.08f}, {0, side * 0.22f}}, Rgb(0xd1495b),
            side * 0.04f);
  return face;
}

namespace {

// One row of the selection panel: a button showing the character, with its "Tick" mark hidden.
void CharacterRow(World& world, Node* list, int row, Place place) {
  // A row's position is not its character's number: CharacterOfRow translates it, and both the
  // face and the name come from the translated number. The index is not checked here, so each row
  // must map to an entry of kCharacterLooks.
  const int number = ShopCanvas::CharacterOfRow(row);
  const CharacterLook& look = kCharacterLooks[static_cast<size_t>(number)];
  Image& background = kit::Face(world, "Row" + std::to_string(row), list, place, palette::kWhite, 50);
  // No click handler is attached here; ShopCanvas is given the list that holds the rows, through
  // m_list_Character.
  background.object().add<Button>();
  Node* r = &background.node();
  FaceIcon(world, r, Place{{0, 0.5f}, {170, 170}, {30, 0}}, look);
  // The face ends at x = 200, so the name starts at 210 and its box ends at 410, inside the 440 of
  // the row. Moved down by 35, the box spans y from 120 to 230, below the tick, which ends at 95.
  kit::Text(world, "Text_Name", r, Place{{0, 0.5f}, {200, 110}, {210, 35}}, look.name, 60, palette::kInk,
            TextAlign::Left);
  // Top right, clear of the name.
  Image& tick = Icon(world, "Tick", r, Place{{1, 0}, {80, 80}, {-15, 15}}, "check");
  tick.object().setActive(false);
}

}  // namespace

void BuildStartMenuScene(World& world) {
  BuildBackdrop3D(world);
  SceneObject* character = nullptr;
  SceneObject& player = BuildStage(world, character);

  SceneObject& menu = kit::Screen(world, "StartMenu", false);
  UIStart& start = menu.add<UIStart>();
  start.m_shopTemplate = SelectionPanelTemplate();
  start.m_giftTemplate = GiftPanelTemplate();
  start.m_parentsGateTemplate = ParentsGateTemplate();
  start.m_parentsCornerTemplate = ParentsCornerTemplate();
  start.m_canvas_Age = AgeCardTemplate();
  start.m_childChooser = ChildChooserTemplate(SplashCanvas::kSeconds);
  start.m_characterMove = *character;
  BuildMenuInterface(world, start, menu);
  BuildLoadingScreen(world, start);

  // It keeps the ads loaded from here on and survives every scene change; a second visit's
  // copy removes itself.
  world.create("AdsController").add<AdsController>().m_earnCanvas = EarnedPanelTemplate();

  BuildSplash(world, player);
  AddSavingNoticeOnce(world);
  SceneObject& sounds = world.create("Sounds");
  sounds.add<SceneMusic>().m_music = "music_menu";
  sounds.add<MoneySounds>();
}

Template SelectionPanelTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "SelectionPanel", true);
    ShopCanvas& shop = root.add<ShopCanvas>();
    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1500, 880}}, palette::kPanel, 60);
    Node* inside = &panel.node();
    // TRANSLATORS: the title of the panel where a child picks the character to play as; about
    // 16 letters.
    Image& banner = Banner(world, inside, 1500, Tr("Pick your hero!"), 560);
    Button& back = kit::MakeButton(world, "Button_Back", &banner.node(), Place{{0, 0.5f}, {160, 160}, {5, 0}}, "",
                                   palette::kRed, 64, "back");
    kit::OnClick(back, shop, &ShopCanvas::Click_Button_Back);
    Image& money = kit::Face(world, "MoneyPill", &banner.node(), Place{{1, 0.5f}, {250, 130}, {-15, 0}},
                             palette::kCream, 65);
    Icon(world, "Coin", &money.node(), Place{{0, 0.5f}, {80, 80}, {15, 0}}, "coin");
    shop.m_moneyLabel = kit::Text(world, "Text_Coin", &money.node(), Place{{1, 0.5f}, {145, 100}, {-10, 0}}, "0", 64,
                                 palette::kInk);

    SceneObject& list = kit::Element(world, "List_Character", inside, Place{{0.5f, 0}, {1400, 580}, {0, 220}});
    shop.m_characterRows = list.node();
    for (int row = 0; row < ShopCanvas::kRows; ++row) {
      const float x = static_cast<float>(row % 3) * 480.0f;
      const float y = static_cast<float>(row / 3) * 300.0f;
      CharacterRow(world, &list.node(), row, At(x, y, 440, 280));
    }
    return root;
  });
}

Template GiftPanelTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "GiftPanel", true);
    GiftCanvas& gift = root.add<GiftCanvas>();
    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1150, 820}}, palette::kPanel, 60);
    Node* inside = &panel.node();
    // TRANSLATORS: the title of the card that offers coins for a short video; about 18 letters.
    Banner(world, inside, 1150, Tr("A gift for you!"));
    Icon(world, "Image_Gift", inside, Place{{0.5f, 0}, {210, 210}, {0, 200}}, "gift");
    kit::Text(world, "Text_Description", inside, Place{{0.5f, 0}, {1000, 180}, {0, 430}},
              // TRANSLATORS: the gift card's offer; {1} is the number of coins; two lines of about 26
              // letters (the line break is yours to place).
              sv::Fill(TrN("Watch a short video\nto get {1} coin!", "Watch a short video\nto get {1} coins!",
                           AdsController::kGiftMoney),
                       {std::to_string(AdsController::kGiftMoney)}),
              72, palette::kInk);
    Button& earn = kit::MakeButton(
        world, "Button_Earn", inside, Place{{0.5f, 1}, {480, 170}, {-270, -40}},
        // TRANSLATORS: a button that plays a short video for a reward; about 8 letters beside a picture.
        TrC("watch a video", "Watch"), palette::kPurple, 72, "ad");
    Button& close = kit::MakeButton(world, "Button_Close", inside, Place{{0.5f, 1}, {420, 170}, {270, -40}},
                                    // TRANSLATORS: a button that closes a card; about 9 letters wide.
                                    TrC("closing a card", "Close"), palette::kRed, 72);
    kit::OnClick(earn, gift, &GiftCanvas::Click_Earn);
    kit::OnClick(close, gift, &GiftCanvas::Click_Close);
    return root;
  });
}

Template EarnedPanelTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "EarnedPanel", true);
    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1050, 760}}, palette::kPanel, 60);
    Node* inside = &panel.node();
    // TRANSLATORS: the title of the card that says the gift's coins have arrived; about 16 letters.
    Banner(world, inside, 1050, Tr("Hooray!"));
    Icon(world, "Image_Coin", inside, Place{{0.5f, 0}, {200, 200}, {-170, 210}}, "coin");
    kit::Text(world, "Text_Amount", inside, Place{{0.5f, 0}, {260, 160}, {110, 230}}, "+50", 120, palette::kInk);
    kit::Text(world, "Text_Description", inside, Place{{0.5f, 0}, {900, 100}, {0, 430}},
              // TRANSLATORS: the line under "Hooray!"; {1} is the number of coins the gift gave; about 24
              // letters.
              sv::Fill(TrN("{1} coin is yours!", "{1} coins are yours!", AdsController::kGiftMoney),
                       {std::to_string(AdsController::kGiftMoney)}),
              72, palette::kInk);
    Button& close = kit::MakeButton(world, "Button_Close", inside, Place{{0.5f, 1}, {420, 170}, {0, -40}},
                                    // TRANSLATORS: the button that closes a notice; about 6 letters wide beside a tick.
                                    TrC("closing a notice", "OK"), palette::kGreen, 80, "check");
    close.addListener([panelRoot = Ref<SceneObject>(root)] {
      if (SceneObject* live = panelRoot.get()) live->remove();
    });
    return root;
  });
}

}  // namespace sv
