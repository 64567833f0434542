#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "building/BuildFixture.h"
#include "platform/services/DebugLog.h"
#include "scenes/TitlePopupTemplate.h"
#include "support/FixturePlayer.h"
#include "support/LayoutCheck.h"
#include "support/PretendLanguage.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

const char* const kBuyButtons[] = {"Button_House", "Button_Car",    "Button_Cat",
                                   "Button_Dog",   "Button_Tree_1", "Button_Tree_2"};

class BuildMenu : public testing::BuildTest {
 protected:
  // Enters the town with this much money and opens the menu.
  BuildCanvas& openWith(int money) {
    Preferences::SetInt("m_now_Money", money);
    visit();
    return openMenu();
  }
  Button& button(const char* name) { return *world.findObject(name)->get<Button>(); }
  std::set<std::string> greyedButtons() {
    std::set<std::string> greyed;
    for (const char* name : kBuyButtons)
      if (!button(name).interactable) greyed.insert(name);
    return greyed;
  }
  std::string label(const char* name) {
    SceneObject* menu = world.findObject("BuildMenu");
    std::function<Label*(Node&)> find = [&](Node& at) -> Label* {
      if (at.object().name() == name) return at.object().get<Label>();
      for (Node* child : at.children())
        if (Label* found = find(*child)) return found;
      return nullptr;
    };
    Label* found = menu ? find(menu->node()) : nullptr;
    return found ? found->text : "<none>";
  }
};

// --- buying the house, the car, the cat and the dog -------------------------------------------

struct Purchase {
  const char* button;
  int money;
  bool bought;
  const char* model;                 // what stands on the plot afterwards when bought
  std::function<bool()> savedDone;   // the saved progress says it is built
};

std::ostream& operator<<(std::ostream& out, const Purchase& p) {
  return out << p.button << " with " << p.money;
}

class BuildMenuPurchase : public BuildMenu, public ::testing::WithParamInterface<Purchase> {};

TEST_P(BuildMenuPurchase, TheExactPriceBuysAndOneLessBuysNothing) {
  const Purchase& p = GetParam();
  openWith(p.money);
  ASSERT_TRUE(tap(p.button));

  const int left = p.bought ? 0 : p.money;
  EXPECT_EQ(GameData::m_money, left);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), left);
  EXPECT_EQ(label("Text_Money"), std::to_string(left));
  EXPECT_EQ(p.savedDone(), p.bought);
  EXPECT_EQ(countBuilds(p.model), p.bought ? 1 : 0);
  EXPECT_EQ(popupTexts().size(), p.bought ? 1u : 0u);
  EXPECT_EQ(greyedButtons(), p.bought ? std::set<std::string>{p.button} : std::set<std::string>{});
}

bool HouseSaved() { return Preferences::GetString("m_now_Name_House") == "newhouse" && GameData::m_houseName == "newhouse"; }
bool CarSaved() { return Preferences::GetInt("m_character_Has_Car") == 1 && GameData::m_hasCar == 1; }
bool CatSaved() { return Preferences::GetInt("m_house_Has_Cat") == 1 && GameData::m_hasCat == 1; }
bool DogSaved() { return Preferences::GetInt("m_house_Has_Dog") == 1 && GameData::m_hasDog == 1; }

INSTANTIATE_TEST_SUITE_P(Prices, BuildMenuPurchase,
                         ::testing::Values(Purchase{"Button_House", 5000, true, "NewHouse", HouseSaved},
                                           Purchase{"Button_House", 4999, false, "NewHouse", HouseSaved},
                                           Purchase{"Button_Car", 3000, true, "Car", CarSaved},
                                           Purchase{"Button_Car", 2999, false, "Car", CarSaved},
                                           Purchase{"Button_Cat", 1000, true, "Cat", CatSaved},
                                           Purchase{"Button_Cat", 999, false, "Cat", CatSaved},
                                           Purchase{"Button_Dog", 1000, true, "Dog", DogSaved},
                                           Purchase{"Button_Dog", 999, false, "Dog", DogSaved},
                                           Purchase{"Button_Dog", -20, false, "Dog", DogSaved}));

TEST_F(BuildMenu, BuyingTheHouseReplacesTheStartingHouseAndTheNextVisitKeepsIt) {
  openWith(5000);
  tap("Button_House");
  EXPECT_EQ(buildNames(), std::vector<std::string>{"NewHouse"});
  EXPECT_EQ(popupTexts(), std::vector<std::string>{"Add New House!"});

  visit();
  EXPECT_EQ(buildNames(), std::vector<std::string>{"NewHouse"});
  openMenu();
  EXPECT_EQ(greyedButtons(), std::set<std::string>{"Button_House"});
}

// A disk with room for small writes only: the price and the house cannot be saved together.
TEST_F(BuildMenu, APurchaseTheStoreRefusesLeavesTheCoinsAndTheTownAndSaysSo) {
  auto refusing = std::make_unique<testing::RefusingStore>();
  testing::RefusingStore& store = *refusing;
  Preferences::Use(std::move(refusing));
  Preferences::SetInt("m_now_Number_Ground", 1);
  openWith(7000);
  store.refuse({testing::Refusal::Kind::Units});
  ASSERT_TRUE(tap("Button_House"));
  frames(1);
  EXPECT_EQ(GameData::m_money, 7000);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 7000);
  EXPECT_EQ(label("Text_Money"), "7000");
  EXPECT_EQ(GameData::m_houseName, "");
  EXPECT_EQ(countBuilds("NewHouse"), 0);
  EXPECT_TRUE(popupTexts().empty());
  EXPECT_EQ(greyedButtons(), std::set<std::string>{});
  SceneObject* notice = world.findObject("Text_Notice");
  ASSERT_NE(notice, nullptr) << "the card shows at once";
  EXPECT_NE(notice->get<Label>()->text.find("nothing changed"), std::string::npos) << notice->get<Label>()->text;

  ASSERT_TRUE(tap("Button_CloseNotice"));
  frames(1);
  store.refuse({});
  ASSERT_TRUE(tap("Button_House"));
  EXPECT_EQ(GameData::m_money, 2000) << "once saving works, the same tap buys";
  EXPECT_EQ(countBuilds("NewHouse"), 1);
}

// --- trees --------------------------------------------------------------------------------------

TEST_F(BuildMenu, TreesFillTheFirstFreeSpotWhicheverKindAndBothButtonsStayUsableUntilBothAreTaken) {
  openWith(600);
  tap("Button_Tree_2");
  EXPECT_EQ(GameData::m_tree1, "2");
  EXPECT_EQ(GameData::m_tree2, "");
  EXPECT_EQ(label("Text_Money"), "300");
  EXPECT_TRUE(greyedButtons().empty());
  ASSERT_EQ(buildNames(), (std::vector<std::string>{"StartingHouse", "Tree_2"}));
  EXPECT_LT(glm::distance(builds()[1]->node().position(), spot("PointTree", 0).position()), 1e-4f);

  tap("Button_Tree_2");  // the same kind again
  EXPECT_EQ(GameData::m_tree2, "2");
  EXPECT_EQ(Preferences::GetString("m_house_Tree_1"), "2");
  EXPECT_EQ(Preferences::GetString("m_house_Tree_2"), "2");
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(greyedButtons(), (std::set<std::string>{"Button_Tree_1", "Button_Tree_2"}));
  ASSERT_EQ(buildNames(), (std::vector<std::string>{"StartingHouse", "Tree_2", "Tree_2"}));
  EXPECT_LT(glm::distance(builds()[2]->node().position(), spot("PointTree", 1).position()), 1e-4f);
  EXPECT_EQ(popupTexts(), (std::vector<std::string>{"Tree Added To Your House!", "Tree Added To Your House!"}));
}

// The banner over the town is written in the chosen language when it goes up.
TEST_F(BuildMenu, TheBannerOfABuyComesInTheChosenLanguage) {
  const testing::PretendLanguage other;
  openWith(4000);
  tap("Button_Car");
  tap("Button_Dog");
  EXPECT_EQ(popupTexts(), (std::vector<std::string>{testing::Marked("Car Added To Your House!"),
                                                    testing::Marked("Dog Added To Your House!")}));
}

TEST_F(BuildMenu, EveryTreeCostsThreeHundred) {
  openWith(300);
  tap("Button_Tree_1");
  EXPECT_EQ(GameData::m_tree1, "1");
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", -1), 0);

  tap("Button_Tree_1");
  EXPECT_EQ(GameData::m_tree2, "");
  EXPECT_EQ(countBuilds("Tree_1"), 1);
  EXPECT_TRUE(greyedButtons().empty());

  GameData::m_money = 300;      // earned meanwhile
  tap("Button_Tree_1");
  EXPECT_EQ(GameData::m_tree2, "1");
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(countBuilds("Tree_1"), 2);
  EXPECT_EQ(greyedButtons(), (std::set<std::string>{"Button_Tree_1", "Button_Tree_2"}));
}

// --- what is done is greyed out -----------------------------------------------------------------

TEST_F(BuildMenu, OpeningGreysOutExactlyTheBuildsAlreadyDone) {
  struct Case {
    const char* name;
    std::function<void()> save;
    std::set<std::string> greyed;
  };
  const Case cases[] = {
      {"nothing", [] {}, {}},
      {"the cat", [] { Preferences::SetInt("m_house_Has_Cat", 1); }, {"Button_Cat"}},
      {"the house", [] { Preferences::SetString("m_now_Name_House", "newhouse"); }, {"Button_House"}},
      {"the car", [] { Preferences::SetInt("m_character_Has_Car", 1); }, {"Button_Car"}},
      {"the dog", [] { Preferences::SetInt("m_house_Has_Dog", 1); }, {"Button_Dog"}},
      {"one tree", [] { Preferences::SetString("m_house_Tree_1", "1"); }, {}},
      {"a tree in spot 1 only", [] { Preferences::SetString("m_house_Tree_2", "2"); }, {}},
      {"both trees",
       [] {
         Preferences::SetString("m_house_Tree_1", "1");
         Preferences::SetString("m_house_Tree_2", "2");
       },
       {"Button_Tree_1", "Button_Tree_2"}},
      {"the cat, the dog and the car",
       [] {
         Preferences::SetInt("m_house_Has_Cat", 1);
         Preferences::SetInt("m_house_Has_Dog", 1);
         Preferences::SetInt("m_character_Has_Car", 1);
       },
       {"Button_Cat", "Button_Dog", "Button_Car"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshProgress();
    c.save();
    Preferences::SetInt("m_now_Money", 1234);
    visit();
    cloneMenu().Init();  // what it does when it starts, before any frame of its own
    EXPECT_EQ(greyedButtons(), c.greyed);
    EXPECT_EQ(label("Text_Money"), "1234");
    frames(1);
    EXPECT_EQ(greyedButtons(), c.greyed);
  }
}

TEST_F(BuildMenu, BuildsDoneWhileItIsOpenGreyOutByTheNextFrameAndNeverComeBack) {
  openWith(0);
  GameData::m_hasCat = 1;
  frames(1);
  EXPECT_EQ(greyedButtons(), std::set<std::string>{"Button_Cat"});

  GameData::m_tree1 = "1";
  frames(1);
  EXPECT_EQ(greyedButtons(), std::set<std::string>{"Button_Cat"});
  GameData::m_tree2 = "1";
  GameData::m_houseName = "newhouse";
  frames(1);
  EXPECT_EQ(greyedButtons(), (std::set<std::string>{"Button_Cat", "Button_House", "Button_Tree_1", "Button_Tree_2"}));

  GameData::m_hasCat = 0;
  GameData::m_tree1.clear();
  GameData::m_houseName.clear();
  frames(1);
  EXPECT_EQ(greyedButtons().size(), 4u) << "the menu only ever greys out";
}

// --- refusals that keep the money ---------------------------------------------------------------

TEST_F(BuildMenu, ABuildAlreadyDoneIsNeverPaidForAgainEvenWithoutATap) {
  Preferences::SetString("m_house_Tree_1", "1");
  Preferences::SetString("m_house_Tree_2", "1");
  Preferences::SetInt("m_house_Has_Dog", 1);
  BuildCanvas& menu = openWith(9000);
  const std::vector<std::string> standing = buildNames();

  menu.Click_Button_Tree(2);  // would plant over the tree in spot 1
  menu.Click_Button_Dog();    // would bring a second dog
  EXPECT_EQ(GameData::m_money, 9000);
  EXPECT_EQ(GameData::m_tree2, "1");
  EXPECT_EQ(buildNames(), standing);
  EXPECT_TRUE(popupTexts().empty());
}

TEST_F(BuildMenu, WithoutABuilderCreatorInTheTownNothingIsPaid) {
  world.build([&] { BuildHud(world); });
  GameData::m_money = 5000;
  openMenu();
  DebugLog::Capture log;
  tap("Button_House");
  EXPECT_EQ(GameData::m_money, 5000);
  EXPECT_FALSE(Preferences::HasKey("m_now_Money"));
  EXPECT_TRUE(button("Button_House").interactable);
  EXPECT_EQ(log.count("no BuilderCreator"), 1u) << log.text();
}

// --- Back ---------------------------------------------------------------------------------------

class BuildMenuBack : public testing::GameTest {
 protected:
  BuildMenuBack() : player(testing::BuildFixturePlayer(world)) {
    player.character->get<CharacterAction>()->m_buildMenuTemplate = BuildMenuTemplate();
    player.stick->deadZone = 0.0f;
    frames(2);
  }
  testing::FixturePlayer player;
};

TEST_F(BuildMenuBack, BackGivesTheStickAndTheMinimapBackAndClosesTheMenu) {
  player.body->teleport(player.town->m_plots[0]->child(0)->position());
  frames(2);
  ASSERT_TRUE(tap("Button_Build"));
  SceneObject& radar = *player.movement->m_minimap;
  ASSERT_NE(world.findObject("BuildMenu"), nullptr);
  ASSERT_FALSE(radar.activeSelf());
  ASSERT_FALSE(player.movement->enabled());

  player.stick->setKeyboardPush({0, 1});  // pushed while the menu is open: nothing moves yet
  frames(3);
  const Vec3 still = player.body->velocity();
  EXPECT_LT(glm::length(Vec3(still.x, 0, still.z)), 1e-4f);

  tap("Button_Back");
  EXPECT_TRUE(player.movement->enabled());
  EXPECT_TRUE(radar.activeSelf());
  EXPECT_EQ(world.findObject("BuildMenu"), nullptr);
  frames(2);
  EXPECT_LT(glm::length(Vec3(player.body->velocity().x, 0, player.body->velocity().z)), 1e-4f)
      << "the push from under the menu counts no more";
  player.stick->setKeyboardPush({0, 1});  // pressed again
  frames(3);  // at least one physics step
  EXPECT_GT(player.body->velocity().z, 1.0f) << "the stick walks again at once";
}

TEST_F(BuildMenu, BackWithoutACharacterStillCloses) {
  openWith(0);
  tap("Button_Back");
  EXPECT_EQ(world.findObject("BuildMenu"), nullptr);
}

// --- layout -------------------------------------------------------------------------------------

TEST_F(BuildMenu, MenuAndPopupFitWithoutOverlapsAndWithFingerSizedButtons) {
  for (Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(1280, 720)}) {
    world.service<Interface>().setScreenSize(screen);
    SceneObject& menu = world.clone(BuildMenuTemplate());
    SceneObject& popup = world.clone(TitlePopupTemplate());
    std::vector<std::string> faults;
    testing::CheckLayout(*menu.get<Rect>(), faults);
    testing::CheckLayout(*popup.get<Rect>(), faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault << " at " << screen.x << "x" << screen.y;
    menu.remove();
    popup.remove();
    frames(1);
  }
}

TEST_F(BuildMenu, GreyedCardsStillShowTheirPictureAndPriceAndThePopupLiesAboveTheMenu) {
  Preferences::SetString("m_now_Name_House", "newhouse");
  Preferences::SetInt("m_character_Has_Car", 1);
  Preferences::SetInt("m_house_Has_Dog", 1);
  Preferences::SetString("m_house_Tree_1", "1");
  Preferences::SetString("m_house_Tree_2", "2");
  openWith(1000);
  tap("Button_Cat");
  ASSERT_EQ(greyedButtons().size(), 6u);

  struct Card {
    const char* button;
    const char* picture;
    const char* price;
  };
  const Card cards[] = {{"Button_House", "house", "5000"}, {"Button_Car", "car", "3000"},
                        {"Button_Cat", "cat", "1000"},     {"Button_Dog", "dog", "1000"},
                        {"Button_Tree_1", "tree1", "300"}, {"Button_Tree_2", "tree2", "300"}};
  const std::vector<Rect*> drawn = world.service<Interface>().drawOrder();
  auto drawnUnder = [&](const SceneObject& card, const char* name) -> SceneObject* {
    for (Rect* rect : drawn)
      if (rect->object().name() == name && rect->node().isDescendantOf(card.node())) return &rect->object();
    return nullptr;
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(c.button);
    SceneObject& card = *world.findObject(c.button);
    SceneObject* picture = drawnUnder(card, "Picture");
    SceneObject* price = drawnUnder(card, "Text_Price");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(picture->get<Image>()->picture, c.picture);
    EXPECT_EQ(price->get<Label>()->text, c.price);
  }

  size_t menuAt = drawn.size(), popupAt = drawn.size();
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i]->object().name() == "BuildMenu") menuAt = i;
    if (drawn[i]->object().name() == "TitlePopup") popupAt = i;
  }
  ASSERT_LT(popupAt, drawn.size());
  EXPECT_GT(popupAt, menuAt);
}

}  // namespace
}  // namespace sv
