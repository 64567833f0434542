#include "scenes/HudBuilder.h"

#include "menus/SoundSettings.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/ResultPanelTemplate.h"
#include "scenes/SceneIndices.h"
#include "scenes/kit/InterfaceKit.h"
#include "town/UIManager.h"

namespace sv {

using kit::Place;

namespace {

// Three big switches along the curtain's foot: effects, music, the voice.
void AddSoundSwitches(World& world, SceneObject& curtain) {
  SoundSettings& settings = curtain.add<SoundSettings>();
  settings.m_colorOn = palette::kBlue;
  settings.m_colorOff = palette::kGrey;
  struct Switch {
    const char* name;
    const char* picture;
    Ref<Button> SoundSettings::*button;
    void (SoundSettings::*click)();
  };
  const Switch switches[] = {
      {"Button_Sound", "speaker", &SoundSettings::m_soundButton, &SoundSettings::Click_Toggle_Sound},
      {"Button_Music", "note", &SoundSettings::m_musicButton, &SoundSettings::Click_Toggle_Music},
      {"Button_Voice", "talk", &SoundSettings::m_voiceButton, &SoundSettings::Click_Toggle_Voice},
  };
  float x = -280.0f;
  for (const Switch& item : switches) {
    Button& button = kit::MakeButton(world, item.name, &curtain.node(), Place{{0.5f, 1.0f}, {220, 190}, {x, -50}}, "",
                                     palette::kBlue, 64, item.picture);
    // A cross in the corner: the picture stays readable while it says "off".
    Image& cross = kit::Face(world, "Off", &button.node(), Place{{1.0f, 0.0f}, {100, 100}, {-4, 4}}, palette::kWhite, 0);
    cross.picture = "cross";
    settings.*item.button = button;
    kit::OnClick(button, settings, item.click);
    x += 280.0f;
  }
}

}  // namespace

SceneObject& BuildHud(World& world) {
  SceneObject& hud = kit::Screen(world, "HUD", false);
  UIManager& manager = hud.add<UIManager>();
  manager.m_endCanvas = ResultPanelTemplate();

  // The HUD's own pieces in one group, which a panel covering the town hides.
  SceneObject& pieces = world.create("HudPieces", &hud.node());
  pieces.add<Rect>().fill();
  manager.m_hudPieces = pieces;
  Node* p = &pieces.node();

  // Money, top centre: a coin and the balance on a rounded pill.
  Image& pill = kit::Face(world, "MoneyPill", p, Place{{0.5f, 0}, {440, 130}, {0, 30}}, palette::kCream, 65);
  Image& coin = kit::Face(world, "Coin", &pill.node(), Place{{0, 0.5f}, {100, 100}, {20, 0}}, palette::kWhite, 0);
  coin.picture = "coin";
  manager.m_moneyLabel = kit::Text(world, "Text_Money", &pill.node(), Place{{0.5f, 0.5f}, {280, 110}, {50, 0}}, "0",
                                   76, palette::kInk);

  Button& pause = kit::MakeButton(world, "Button_Pause", p, Place{{1, 0}, {160, 160}, {-30, 30}}, "",
                                  palette::kBlue, 64, "pause");
  kit::OnClick(pause, manager, &UIManager::Click_Button_Pause);
  Button& home = kit::MakeButton(world, "Button_Home", p, Place{{0, 0}, {160, 160}, {30, 30}}, "",
                                 palette::kOrange, 64, "home");
  kit::OnClick(home, manager, &UIManager::Click_Button_ChangeScene, kStartMenuBuildIndex);

  // The minimap sits under the pause button; the town fills in what it shows.
  SceneObject& radar = kit::Element(world, "Minimap", p, Place{{1, 0}, {340, 340}, {-30, 220}});
  manager.m_minimap = radar;

  // Panels opened in the town (result panel, build menu) are cloned here, above the HUD.
  SceneObject& parent = world.create("UIParent", &hud.node());
  parent.add<Rect>().fill();
  manager.m_uiParent = parent.node();

  // Shown while the game is paused: a modal curtain with one big way back.
  // A top-level layer of its own, so that whatever the town adds to the HUD later stays below.
  SceneObject& curtain = kit::Screen(world, "PauseCurtain", true, 10);
  // TRANSLATORS: the big word over the town while it is paused; about 12 letters.
  kit::Text(world, "Text_Paused", &curtain.node(), Place{{0.5f, 0.38f}, {1200, 200}}, Tr("Paused"), 150,
            palette::kWhite);
  Button& resume = kit::MakeButton(world, "Button_Resume", &curtain.node(), Place{{0.5f, 0.62f}, {420, 200}},
                                   // TRANSLATORS: the button that ends the town's pause and plays on; about 6 letters
                                   // wide beside a picture.
                                   TrC("playing on after a pause", "Play"), palette::kGreen, 80, "play");

  kit::OnClick(resume, manager, &UIManager::Click_Button_Pause);
  AddSoundSwitches(world, curtain);
  curtain.setActive(false);
  manager.m_pauseCurtain = curtain;
  return hud;
}

}  // namespace sv
