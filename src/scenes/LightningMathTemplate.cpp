#include "scenes/LightningMathTemplate.h"

#include <string>

#include "challenges/LightningMath.h"
#include "platform/text/Translations.h"
#include "scenes/ChallengePanel.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {

using kit::Place;

namespace {

// The panel inside its orange rim, in reference pixels. Everything below is placed by its
// centre, measured from the panel's top left corner.
constexpr float kPanelWidth = 1728.0f;
constexpr float kPanelHeight = 988.0f;
constexpr float kMiddle = kPanelWidth * 0.5f;

// Top row: home at the left, the three question marks in the middle, the reward and pause at
// the right.
constexpr float kTopRowY = 105.0f;
constexpr float kCornerButton = 160.0f;
constexpr float kMarkSize = 120.0f;
constexpr float kMarkSpacing = 140.0f;

constexpr float kTimeBarY = 250.0f;
constexpr float kQuestionY = 430.0f;

// Four big answer buttons in a row near the bottom, easy to hit with a thumb.
constexpr float kAnswersY = 800.0f;
constexpr float kAnswerWidth = 360.0f;
constexpr float kAnswerHeight = 250.0f;
constexpr float kAnswerGap = 40.0f;
constexpr int kAnswerCount = 4;

// A pin at the panel's top left corner pivots on the element's own top left corner.
Place TopLeft(Vec2 centre, Vec2 size) { return Place{{0.0f, 0.0f}, size, centre - size * 0.5f}; }

const ChallengeFrameLayout kLightningFrame{
    .name = "LightningMath",
    .size = {kPanelWidth, kPanelHeight},
    .rim = true,
    .home = TopLeft({30 + kCornerButton / 2, kTopRowY}, {kCornerButton, kCornerButton}),
    .pause = TopLeft({kPanelWidth - 30 - kCornerButton / 2, kTopRowY}, {kCornerButton, kCornerButton}),
    .rewardPill = TopLeft({1300, kTopRowY}, {420, 130}),
    .rewardLabel = Place{{0.5f, 0.5f}, {400, 120}},
    .rewardFontSize = 60,
    .markName = "Toggle_Question_",
    .marks = LightningMath::kQuestionCount,
    .firstMark = TopLeft({kMiddle - kMarkSpacing, kTopRowY}, {kMarkSize, kMarkSize}),
    .markStep = kMarkSpacing,
};

// The time bar, the question and the four answers.
void BuildQuestionArea(World& world, LightningMath& game, ChallengeFrame& frame) {
  game.m_wrongPicture = "cross";
  game.m_rightColor = palette::kGreen;
  Node* inside = frame.inside;

  Slider& time = kit::MakeSlider(world, "Slider_Time", inside, TopLeft({kMiddle, kTimeBarY}, {1440, 56}),
                                 palette::kGreen, palette::kGrey);
  time.minValue = 0.0f;
  time.maxValue = 1.0f;
  time.setValue(1.0f);
  game.m_timeSlider = time;

  Image& card = kit::Face(world, "QuestionCard", inside, TopLeft({kMiddle, kQuestionY}, {1440, 230}),
                          palette::kWhite, 48);
  game.m_questionLabel = kit::Text(world, "Text_Question", &card.node(), Place{{0.5f, 0.5f}, {1400, 210}}, "", 120,
                                   palette::kInk);
  AddSpeakerButton(world, "Speak_Question", &card.node(),
                   Place{{1.0f, 0.5f}, {kSpeakerButtonSize, kSpeakerButtonSize}, {-40, 0}}, *game.m_questionLabel, true);

  // The container's children are the buttons, each with its number label first.
  const float rowWidth = kAnswerCount * kAnswerWidth + (kAnswerCount - 1) * kAnswerGap;
  SceneObject& answers = kit::Element(world, "Answers", inside, TopLeft({kMiddle, kAnswersY}, {rowWidth, kAnswerHeight}));
  game.m_answerButtons = answers.node();
  for (int i = 0; i < kAnswerCount; ++i) {
    // Pinned at the row's left middle, so x is the button's left edge.
    const float x = static_cast<float>(i) * (kAnswerWidth + kAnswerGap);
    Button& answer = kit::MakeButton(world, "Button_Answer_" + std::to_string(i), &answers.node(),
                                     Place{{0.0f, 0.5f}, {kAnswerWidth, kAnswerHeight}, {x, 0}}, "", palette::kBlue,
                                     120);
    kit::OnClick(answer, game, &LightningMath::Click_Answer, std::to_string(i));
  }
}

void HandOverTopRow(World&, LightningMath& game, ChallengeFrame& frame) {
  game.m_questionMarks = frame.marks;
  game.m_rewardLabel = *frame.reward;
}

}  // namespace

Template LightningMathTemplate() {
  return Template([](World& world) -> SceneObject& {
    return BuildChallengePanel(world, kLightningFrame,
                               ChallengeParts<LightningMath>{&LightningMath::Click_Home, &LightningMath::Click_Pause,
                                                             &BuildQuestionArea, &HandOverTopRow});
  });
}

}  // namespace sv
