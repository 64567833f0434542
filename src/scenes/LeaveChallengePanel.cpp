#include "scenes/LeaveChallengePanel.h"

#include <string>

#include "challenges/ChallengeExit.h"
#include "challenges/LeaveCard.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {

using kit::Place;

SceneObject& AddLeaveChallengeQuestion(World& world, Node* challenge, Button& home, std::function<void()> leave) {
  SceneObject& panel = world.create("Panel_Leave", challenge);
  panel.add<Rect>().fill();
  Panel& modal = panel.add<Panel>();
  modal.backdrop = true;
  modal.backdropColor = palette::kShade;
  LeaveCard& hold = panel.add<LeaveCard>();

  Image& card = kit::Face(world, "Card", &panel.node(), Place{{0.5f, 0.5f}, {1240, 640}}, palette::kPanel, 60);
  kit::Text(world, "Text_LeaveChallenge", &card.node(), Place{{0.5f, 0}, {1160, 130}, {0, 60}},
            // TRANSLATORS: the card Home opens in a maths challenge, asking a child whether to stop it;
            // about 20 letters.
            Tr("Leave this challenge?"), 96, palette::kInk);
  SceneObject& cost = kit::Element(world, "Cost", &card.node(), Place{{0.5f, 0}, {1000, 110}, {0, 200}});
  Image& coin = kit::Face(world, "Coin", &cost.node(), Place{{0, 0.5f}, {100, 100}, {60, 0}}, palette::kWhite, 0);
  coin.picture = "coin";
  kit::Text(
      world, "Text_Cost", &cost.node(), Place{{1, 0.5f}, {800, 110}},
      // TRANSLATORS: beside a coin, under "Leave this challenge?": what leaving costs; {1} is the
      // number of coins; about 19 letters.
      Fill(TrN("You lose {1} coin", "You lose {1} coins", kChallengeHomePrice), {std::to_string(kChallengeHomePrice)}),
      76, palette::kInk, TextAlign::Left);

  Button& stay = kit::MakeButton(world, "Button_Stay", &card.node(), Place{{0.5f, 1}, {480, 200}, {-270, -50}},
                                 // TRANSLATORS: the answer to "Leave this challenge?" that goes on
                                 // playing; a button about 6 letters wide beside a picture.
                                 TrC("staying in a challenge", "Stay"), palette::kGreen, 84, "play");
  Button& go = kit::MakeButton(world, "Button_Leave", &card.node(), Place{{0.5f, 1}, {480, 200}, {270, -50}},
                               // TRANSLATORS: the answer to "Leave this challenge?" that pays and
                               // goes home; a button about 6 letters wide beside a picture.
                               TrC("leaving a challenge", "Leave"), palette::kRed, 84, "home");

  const Ref<SceneObject> ref(panel);
  stay.addListener([ref] {
    if (SceneObject* live = ref.get()) live->setActive(false);
  });
  go.addListener([hold = Ref<LeaveCard>(hold), leave = std::move(leave)] {
    if (LeaveCard* live = hold.get()) live->ReleaseTime();
    leave();
  });
  home.addListener([ref] {
    if (SceneObject* live = ref.get()) live->setActive(true);
  });
  panel.setActive(false);
  return panel;
}

}  // namespace sv
