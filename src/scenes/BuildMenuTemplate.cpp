#include "scenes/BuildMenuTemplate.h"

#include <string>

#include "building/BuildCanvas.h"
#include "building/BuildShowcase.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "scenes/models/MissionSignModels.h"
#include "town/HudCover.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

// A box given by its top-left corner and size inside its parent, which is how this layout was
// drawn up (1920 x 1080 reference pixels).

constexpr float kPanelWidth = 1700.0f;
constexpr float kPanelHeight = 1000.0f;
constexpr float kCardWidth = 460.0f;
constexpr float kCardHeight = 280.0f;

// A buy card: the build's picture over its price. The children are not named "Icon" and
// "Text", which the look would lay side by side; here the picture sits above the price.
Button& BuyCard(World& world, std::string name, Node* panel, float x, float y, Color color, Picture picture,
                int price) {
  Image& face = kit::Face(world, std::move(name), panel, At(x, y, kCardWidth, kCardHeight), color, 56);
  Button& card = face.object().add<Button>();
  Image& art = kit::Face(world, "Picture", &face.node(), At(145, 12, 170, 170), palette::kWhite, 0);
  art.picture = std::move(picture);
  Image& pill = kit::Face(world, "PricePill", &face.node(), At(80, 194, 300, 66), palette::kCream, 33);
  Image& coin = kit::Face(world, "Coin", &pill.node(), At(14, 5, 56, 56), palette::kWhite, 0);
  coin.picture = "coin";
  kit::Text(world, "Text_Price", &pill.node(), At(80, 3, 200, 60), std::to_string(price), 54, palette::kInk);
  return card;
}

}  // namespace

Template BuildMenuTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "BuildMenu", true);
    root.add<HudCover>();  // nothing of the town's interface shows beside it
    BuildCanvas& canvas = root.add<BuildCanvas>();

    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {kPanelWidth, kPanelHeight}},
                             palette::kPanel, 60);
    BuildShowcase& showcase = root.add<BuildShowcase>();
    showcase.m_panel = panel.object();
    showcase.m_sparkle = SparkleModel();
    Node* inside = &panel.node();
    Image& banner = kit::Face(world, "Banner", inside, At(0, 0, kPanelWidth, 170), palette::kPanelEdge, 60);
    // TRANSLATORS: the title of the town's build menu, where a child buys a house, a car, pets and
    // trees with coins; about 18 letters.
    kit::Text(world, "Text_Title", &banner.node(), At(70, 15, 1080, 140), Tr("Build Your Home"), 100, palette::kWhite,
              TextAlign::Left);
    Image& moneyPill = kit::Face(world, "MoneyPill", &banner.node(), At(1220, 20, 440, 130), palette::kCream, 65);
    Image& coin = kit::Face(world, "Coin", &moneyPill.node(), At(20, 15, 100, 100), palette::kWhite, 0);
    coin.picture = "coin";
    canvas.m_moneyLabel = kit::Text(world, "Text_Money", &moneyPill.node(), At(130, 10, 290, 110), "0", 76,
                                    palette::kInk);

    // Two rows of three cards: the big builds on top, the small ones below.
    const float columns[] = {100.0f, 620.0f, 1140.0f};
    const float rows[] = {195.0f, 505.0f};
    Button& house = BuyCard(world, "Button_House", inside, columns[0], rows[0], palette::kOrange, "house",
                            BuildCanvas::kHousePrice);
    Button& car = BuyCard(world, "Button_Car", inside, columns[1], rows[0], palette::kBlue, "car",
                          BuildCanvas::kCarPrice);
    Button& cat = BuyCard(world, "Button_Cat", inside, columns[2], rows[0], palette::kPurple, "cat",
                          BuildCanvas::kCatPrice);
    Button& dog = BuyCard(world, "Button_Dog", inside, columns[0], rows[1], palette::kYellow, "dog",
                          BuildCanvas::kDogPrice);
    Button& tree1 = BuyCard(world, "Button_Tree_1", inside, columns[1], rows[1], palette::kGreen, "tree1",
                            BuildCanvas::kTree1Price);
    Button& tree2 = BuyCard(world, "Button_Tree_2", inside, columns[2], rows[1], palette::kGreen, "tree2",
                            BuildCanvas::kTree2Price);
    canvas.m_houseButton = house;
    canvas.m_carButton = car;
    canvas.m_catButton = cat;
    canvas.m_dogButton = dog;
    canvas.m_tree1Button = tree1;
    canvas.m_tree2Button = tree2;
    kit::OnClick(house, canvas, &BuildCanvas::Click_Button_House);
    kit::OnClick(car, canvas, &BuildCanvas::Click_Button_Car);
    kit::OnClick(cat, canvas, &BuildCanvas::Click_Button_Cat);
    kit::OnClick(dog, canvas, &BuildCanvas::Click_Button_Dog);
    kit::OnClick(tree1, canvas, &BuildCanvas::Click_Button_Tree, 1);
    kit::OnClick(tree2, canvas, &BuildCanvas::Click_Button_Tree, 2);

    // TRANSLATORS: the button that closes the build menu and goes back to the town; about 7
    // letters wide beside a picture.
    Button& back = kit::MakeButton(world, "Button_Back", inside, At(640, 820, 420, 150), TrC("going back", "Back"),
                                   palette::kRed, 72, "back");

    kit::OnClick(back, canvas, &BuildCanvas::Click_Button_Back);
    return root;
  });
}

}  // namespace sv
