#include "scenes/TownHelpPanel.h"

#include "menus/HelpCanvas.h"
#include "platform/services/DebugLog.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

using kit::Place;

// Above the town's interface and what it opens, below the pause curtain.
constexpr int kHelpLayer = 5;

// One line of the help: a picture and what to do.
void Step(World& world, Node* panel, const char* name, float top, const char* picture, const char* text) {
  SceneObject& step = kit::Element(world, name, panel, Place{{0.5f, 0}, {1200, 160}, {0, top}});
  Image& icon = kit::Face(world, "Icon", &step.node(), Place{{0, 0.5f}, {150, 150}, {0, 0}}, palette::kWhite, 0);
  icon.picture = picture;
  // The line leaves room at its right end for the speaker button that reads it aloud.
  Label& line = kit::Text(world, "Text", &step.node(), Place{{1, 0.5f}, {860, 150}, {-kSpeakerButtonSize - 10, 0}}, text,
                          64, palette::kInk, TextAlign::Left);
  AddSpeakerButton(world, "Speak", &step.node(), Place{{1, 0.5f}, {kSpeakerButtonSize, kSpeakerButtonSize}}, line, false);
}

}  // namespace

void AddTownHelpPanel(World& world) {
  SceneObject& root = kit::Screen(world, "HelpPanel", true, kHelpLayer);
  HelpCanvas& help = root.add<HelpCanvas>();
  if (SceneObject* minimap = world.findObject("Minimap")) {
    help.m_radar = *minimap;
    minimap->setActive(false);  // the help shows it when it is not needed
  } else {
    DebugLog::Warn("the town has no \"Minimap\" for the help panel to show; build the HUD before the help panel");
  }

  Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1340, 960}}, palette::kPanel, 60);
  Node* inside = &panel.node();
  Image& banner = kit::Face(world, "Banner", inside, Place{{0.5f, 0}, {1340, 170}}, palette::kPanelEdge, 60);
  kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1000, 150}}, "How to play", 100,
            palette::kWhite);
  Step(world, inside, "Step_Walk", 205, "hand", "Push the stick to walk around.");
  Step(world, inside, "Step_Mission", 380, "star", "Walk to a friend with a star\nand press Take.");
  Step(world, inside, "Step_Build", 555, "house", "Go to your home and press Build.");
  Button& close = kit::MakeButton(world, "Button_CloseHelp", inside, Place{{0.5f, 1}, {480, 170}, {0, -40}},
                                  "Let's go!", palette::kGreen, 76, "check");
  kit::OnClick(close, help, &HelpCanvas::Click_CloseHelp);
}

}  // namespace sv
