#include "scenes/ChallengePanel.h"

#include "menus/ShowSound.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "town/HudCover.h"

namespace sv::challenge_frame {

using kit::Place;

SceneObject& Screen(World& world, const ChallengeFrameLayout& layout) {
  SceneObject& root = kit::Screen(world, layout.name, true);
  root.add<HudCover>();  // nothing of the town's interface shows beside it
  return root;
}

void DuckMusic(SceneObject& root) { root.add<ShowSound>().m_duckMusic = true; }

ChallengeFrame Frame(World& world, SceneObject& root, const ChallengeFrameLayout& layout) {
  ChallengeFrame frame;
  frame.root = &root;
  const Place centred{{0.5f, 0.5f}, layout.size};
  if (layout.rim) {
    Image& rim = kit::Face(world, "Frame", &root.node(), Place{{0.5f, 0.5f}, layout.size + Vec2(32.0f)},
                           palette::kPanelEdge, 68);
    frame.inside = &kit::Face(world, "Panel", &rim.node(), centred, palette::kPanel, 56).node();
  } else {
    frame.inside = &kit::Element(world, "Frame", &root.node(), centred).node();
  }
  frame.marksIn = frame.inside;
  return frame;
}

void TopRow(World& world, ChallengeFrame& frame, const ChallengeFrameLayout& layout) {
  Node* inside = frame.inside;
  frame.home = &kit::MakeButton(world, "Button_Home", inside, layout.home, "", palette::kOrange, 64, "home");
  for (int i = 0; i < layout.marks; ++i) {
    Place at = layout.firstMark;
    at.offset.x += layout.markStep * static_cast<float>(i);
    frame.marks.emplace_back(kit::MakeToggle(world, layout.markName + std::to_string(i), frame.marksIn, at, "star"));
  }
  Image& pill = kit::Face(world, "RewardPill", inside, layout.rewardPill, palette::kYellow, 65);
  // Each challenge writes its reward line as it opens, in the chosen language.
  frame.reward = &kit::Text(world, "Text_Reward", &pill.node(), layout.rewardLabel, "",
                            layout.rewardFontSize, palette::kInk);

  frame.pause = &kit::MakeButton(world, "Button_Pause", inside, layout.pause, "", palette::kBlue, 64, "pause");
}

}  // namespace sv::challenge_frame
