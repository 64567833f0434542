#include "scenes/ResultPanelTemplate.h"

#include "challenges/EndCanvas.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/SeeHowTemplate.h"
#include "scenes/kit/InterfaceKit.h"
#include "town/HudCover.h"

namespace sv {

using kit::Place;

Template ResultPanelTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "ResultPanel", true);
    root.add<HudCover>();  // nothing of the town's interface shows beside it
    EndCanvas& canvas = root.add<EndCanvas>();
    canvas.m_winPicture = "trophy";
    canvas.m_losePicture = "raincloud";

    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1100, 900}}, palette::kPanel, 60);
    Node* inside = &panel.node();
    Image& banner = kit::Face(world, "Banner", inside, Place{{0.5f, 0}, {1100, 190}, {0, 0}}, palette::kPanelEdge, 60);
    // TRANSLATORS: the result panel's title after a won maths challenge at the oldest level;
    // about 10 letters, in capitals like the English.
    canvas.m_titleLabel = kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {900, 170}}, Tr("WIN"),
                                    120, palette::kWhite);
    Image& picture = kit::Face(world, "Image_Title", inside, Place{{0.5f, 0}, {230, 230}, {0, 215}}, palette::kWhite, 0);
    picture.picture = canvas.m_winPicture;
    canvas.m_titleImage = picture;
    canvas.m_descriptionLabel = kit::Text(world, "Text_Description", inside, Place{{0.5f, 0}, {900, 90}, {0, 455}},
                                          // TRANSLATORS: the result panel's line over the coins a
                                          // won challenge pays; about 22 letters.
                                          Tr("You Rewarded"), 68, palette::kInk);
    Image& coin = kit::Face(world, "Coin", inside, Place{{0.5f, 0}, {110, 110}, {-160, 560}}, palette::kWhite, 0);
    coin.picture = "coin";
    canvas.m_moneyRewardLabel = kit::Text(world, "Text_MoneyReward", inside, Place{{0.5f, 0}, {300, 120}, {60, 555}},
                                          "0", 100, palette::kInk, TextAlign::Left);

    Button& x2 = kit::MakeButton(world, "Button_Reward_X2", inside, Place{{0.5f, 1}, {480, 170}, {-270, -40}},
                                 // TRANSLATORS: a button that doubles the coins won for watching a
                                 // short video ("x2": two times); about 5 letters beside a picture.
                                 Tr("x2"), palette::kPurple, 72, "ad");
    Button& revive = kit::MakeButton(world, "Button_Revive", inside, Place{{0.5f, 1}, {480, 170}, {-270, -40}},
                                     // TRANSLATORS: a button that, for a short video, gives back
                                     // the coins a lost challenge cost; about 8 letters beside a
                                     // picture.
                                     Tr("Revive"), palette::kPurple, 64, "ad");
    Button& close = kit::MakeButton(world, "Button_Close", inside, Place{{0.5f, 1}, {420, 170}, {270, -40}},
                                    // TRANSLATORS: a button that closes a card; about 9 letters wide.
                                    TrC("closing a card", "Close"), palette::kGreen, 72);

    canvas.m_doubleRewardButton = x2;
    canvas.m_reviveButton = revive;
    kit::OnClick(x2, canvas, &EndCanvas::Click_Button_Reward_X2);
    kit::OnClick(revive, canvas, &EndCanvas::Click_Button_Revive);
    kit::OnClick(close, canvas, &EndCanvas::Click_Button_Close);
    AddSeeHowList(world, root);  // the questions missed, each with its picture
    return root;
  });
}

}  // namespace sv
