// The frame every challenge panel shares, whatever its kind: a modal screen that hides the
// town's interface (HudCover) and keeps the music quiet while it is up (ShowSound), a frame
// drawn up in reference pixels and centred on the screen, the top row (Home, the question marks,
// the reward line, pause) and, last so that it lies above everything, the card that asks before
// Home leaves. A kind's template adds only what is its own: its question area, its buttons and
// its own cards.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "scenes/LeaveChallengePanel.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {

// Where a kind puts the shared pieces. Places are inside the frame's inside (see rim), in
// reference pixels; the top row's pieces are big enough for a thumb (kit::kMinTouch).
struct ChallengeFrameLayout {
  const char* name;  // the screen's, which tests, scripts and the tools find it by
  Vec2 size;         // the frame's inside
  // An orange rim ("Frame") around a cream panel ("Panel", the inside); without one a bare
  // "Frame" is the inside and the kind's own pieces give the look.
  bool rim = true;
  kit::Place home;
  kit::Place pause;
  kit::Place rewardPill;   // "RewardPill"
  kit::Place rewardLabel;  // "Text_Reward", inside the pill

  float rewardFontSize;
  // The question marks: `marks` toggles named markName and their index, the first at firstMark,
  // each next one markStep further right, in ChallengeFrame::marksIn.
  const char* markName;
  int marks;
  kit::Place firstMark;
  float markStep;
};

// What the frame built, for the kind's own pieces to go into and to hand to its component.
struct ChallengeFrame {
  SceneObject* root = nullptr;
  Node* inside = nullptr;   // the kind's own pieces go here
  Node* marksIn = nullptr;  // the inside unless the kind's pieces name another parent for the marks
  Button* home = nullptr;   // the top row, once built
  Button* pause = nullptr;
  Label* reward = nullptr;
  std::vector<Ref<Toggle>> marks;
};

// A kind's own part of its panel, around its component T.
template <class T>
struct ChallengeParts {
  void (T::*home)();   // "Leave" on the card Home opens
  void (T::*pause)();  // pause in the top row
  // Its question area and buttons, before the top row: the top row lies above them.
  void (*content)(World& world, T& challenge, ChallengeFrame& frame);
  // After the top row: hands the marks and the reward line to the component and adds the kind's
  // own cards (under the leave card). May be null.
  void (*finish)(World& world, T& challenge, ChallengeFrame& frame) = nullptr;
};

namespace challenge_frame {
// The steps of BuildChallengePanel that need no type.
SceneObject& Screen(World& world, const ChallengeFrameLayout& layout);
void DuckMusic(SceneObject& root);
ChallengeFrame Frame(World& world, SceneObject& root, const ChallengeFrameLayout& layout);
void TopRow(World& world, ChallengeFrame& frame, const ChallengeFrameLayout& layout);
}  // namespace challenge_frame

// The whole panel of a challenge whose component is T, as a template's body builds it.
template <class T>
SceneObject& BuildChallengePanel(World& world, const ChallengeFrameLayout& layout, const ChallengeParts<T>& parts) {
  SceneObject& root = challenge_frame::Screen(world, layout);
  T& challenge = root.add<T>();
  challenge_frame::DuckMusic(root);
  ChallengeFrame frame = challenge_frame::Frame(world, root, layout);
  parts.content(world, challenge, frame);
  challenge_frame::TopRow(world, frame, layout);
  kit::OnClick(*frame.pause, challenge, parts.pause);
  if (parts.finish) parts.finish(world, challenge, frame);
  AddLeaveChallengeQuestion(world, &root.node(), *frame.home, [ref = Ref<T>(challenge), home = parts.home] {
    if (T* live = ref.get()) (live->*home)();
  });
  return root;
}

}  // namespace sv
