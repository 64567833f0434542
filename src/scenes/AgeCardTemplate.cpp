#include "scenes/AgeCardTemplate.h"

#include <string>

#include "menus/AgeCard.h"
#include "menus/FirstStart.h"
#include "menus/SplashCanvas.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

constexpr float kCardWidth = 760.0f;
constexpr float kCardHeight = 850.0f;
constexpr float kCellWidth = 225.0f;
constexpr float kCellHeight = 300.0f;
constexpr float kGap = 20.0f;
constexpr float kDot = 30.0f;
constexpr float kDotStep = 44.0f;

// One colour per age, so that each button is told apart before its number is read.
constexpr Color kAgeColors[] = {palette::kGreen, palette::kBlue, palette::kPurple, palette::kOrange, palette::kTeal};


// The number's picture: as many dots as years, in rows of three, like counting on a die.
void Dots(World& world, Node* button, int count) {
  const int rows = (count + 2) / 3;
  SceneObject& dots = kit::Element(world, "Dots", button,
                                   Place{{0.5f, 1.0f}, {3 * kDotStep, static_cast<float>(rows) * kDotStep}, {0, -22}});
  for (int i = 0; i < count; ++i) {
    const int row = i / 3;
    const int inRow = row == rows - 1 ? count - 3 * row : 3;
    const float left = (3.0f - static_cast<float>(inRow)) * kDotStep * 0.5f;
    kit::Face(world, "Dot" + std::to_string(i), &dots.node(),
              At(left + static_cast<float>(i % 3) * kDotStep + (kDotStep - kDot) * 0.5f,
                 static_cast<float>(row) * kDotStep + (kDotStep - kDot) * 0.5f, kDot, kDot),
              palette::kWhite, kDot * 0.5f);
  }
}

void AgeButton(World& world, Node* card, AgeCard& component, int cell, int age) {
  const float x = 30.0f + static_cast<float>(cell % 3) * (kCellWidth + kGap);
  const float y = 200.0f + static_cast<float>(cell / 3) * (kCellHeight + kGap);
  const std::string caption = age == kOldestAgeAsked ? "9+" : std::to_string(age);
  Image& face = kit::Face(world, "Button_Age_" + std::to_string(age), card, At(x, y, kCellWidth, kCellHeight),
                          kAgeColors[(age - 5) % 5], 50);
  Button& button = face.object().add<Button>();
  kit::Text(world, kit::LabelNameOf(face.object().name()), &face.node(), Place{{0.5f, 0}, {kCellWidth, 140}, {0, 15}},
            caption, 130, palette::kWhite);
  Dots(world, &face.node(), age);
  kit::OnClick(button, component, &AgeCard::Click_Age, static_cast<int32_t>(age));
}

}  // namespace

Template AgeCardTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "Panel_Age", false);
    AgeCard& component = root.add<AgeCard>();
    component.m_speakAfter = SplashCanvas::kSeconds;
    Image& card = kit::Face(world, "Card", &root.node(), Place{{1.0f, 0.5f}, {kCardWidth, kCardHeight}, {-40, 0}},
                            palette::kPanel, 60);
    Node* c = &card.node();
    Label& question =
        // TRANSLATORS: the first start's question to a child of 5 to 9, shown and read aloud; room for
        // about 12 letters on each of two lines.
        kit::Text(world, "Text_Age_Question", c, At(30, 25, 540, 150), Tr("How old are you?"), 84, palette::kInk);
    component.m_questionLabel = question;
    AddSpeakerButton(world, "Speak_Age", c, At(kCardWidth - 30 - kSpeakerButtonSize, 25, kSpeakerButtonSize,
                                                kSpeakerButtonSize),
                     question, false);
    int cell = 0;
    for (int age = 5; age <= kOldestAgeAsked; ++age) AgeButton(world, c, component, cell++, age);
    const float x = 30.0f + 2.0f * (kCellWidth + kGap);
    const float y = 200.0f + kCellHeight + kGap;
    Button& skip = kit::MakeButton(world, "Button_Age_Skip", c, At(x, y + 75, kCellWidth, 150),
                                   // TRANSLATORS: a button beside the age buttons for not answering "How old are you?";
                                   // about 6 letters wide.
                                   TrC("not answering the age question", "Skip"), palette::kGrey, 64);

    kit::OnClick(skip, component, &AgeCard::Click_Skip);
    return root;
  });
}

}  // namespace sv
