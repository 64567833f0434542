#include "challenges/SeeHowCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/Challenge.h"
#include "challenges/EndCanvas.h"
#include "platform/audio/Audio.h"
#include "scenes/SeeHowTemplate.h"
#include "support/HudFixture.h"
#include "support/LayoutCheck.h"
#include "support/PretendLanguage.h"
#include "town/MissionKinds.h"

namespace sv {
namespace {

class SeeHowPanel : public testing::HudTest {
 protected:
  std::vector<std::string> spoken() {
    std::vector<std::string> texts;
    for (const SpokenText& said : world.service<Audio>().takeSpoken()) texts.push_back(said.text);
    return texts;
  }
};

// A lost book and a lost lightning: the wrong answer and the question the clock ran out on are
// listed, each opens its picture, Next walks its steps with the voice, Close leaves the result.
TEST_F(SeeHowPanel, EveryKindListsWhatWasMissedAndStepsThroughItsPicture) {
  for (const MissionKindInfo& row : MissionKinds()) {
    SCOPED_TRACE(row.dumpName);
    world.clone(row.challenge());
    frames(1);
    std::vector<ChallengeState> asked;
    for (const char answer : std::string("WR")) {
      asked.push_back(OpenChallenge(world)->challengeState());
      for (const std::string& button : answer == 'R' ? asked.back().right : WrongAnswerTaps(asked.back()))
        ASSERT_TRUE(tap(button));
      seconds(1.0f);
    }
    asked.push_back(OpenChallenge(world)->challengeState());
    seconds(60.0f);  // the third is left to the clock
    ASSERT_NE(EndCanvas::Instance(), nullptr);
    EXPECT_EQ(labelText("Text_Missed_0"), asked[0].question);
    EXPECT_EQ(labelText("Text_Missed_1"), asked[2].question);
    EXPECT_FALSE(shown("SeeHow_Row_2"));

    for (int missed : {0, 1}) {
      const ChallengeState& question = asked[missed == 0 ? 0 : 2];
      spoken();
      ASSERT_TRUE(tap("Button_SeeHow_" + std::to_string(missed)));
      ASSERT_TRUE(shown("SeeHow"));
      EXPECT_EQ(labelText("Text_SeeHow_Question"), question.question + " = " + question.answer);
      const SeeHowCanvas* canvas = world.findObject("SeeHow")->get<SeeHowCanvas>();
      const SeeHowPicture& picture = canvas->picture();
      ASSERT_NE(picture.kind, SeeHowKind::None);
      EXPECT_EQ(std::to_string(picture.answer), question.answer);
      std::vector<std::string> words;
      for (const SeeHowStep& step : picture.steps) words.push_back(step.words);
      while (shown("Button_SeeHow_Next")) ASSERT_TRUE(tap("Button_SeeHow_Next"));
      EXPECT_EQ(canvas->step(), picture.steps.size() - 1);
      EXPECT_EQ(spoken(), words) << "each step read once, in order";
      ASSERT_TRUE(tap("Button_SeeHow_Close"));
      EXPECT_FALSE(shown("SeeHow"));
      EXPECT_TRUE(shown("ResultPanel"));
    }
    ASSERT_TRUE(tap("Button_Close"));
    EXPECT_FALSE(shown("ResultPanel"));
  }
}

// A won challenge has nothing to show; a challenge lost only to the clock on its first question
// lists that question.
TEST_F(SeeHowPanel, AWinListsNothing) {
  world.clone(MissionKinds().front().challenge());
  frames(1);
  while (const Challenge* open = OpenChallenge(world)) {
    const ChallengeState state = open->challengeState();
    if (state.right.empty()) break;
    for (const std::string& button : state.right) ASSERT_TRUE(tap(button));
    seconds(1.0f);
  }
  seconds(2.0f);
  ASSERT_NE(EndCanvas::Instance(), nullptr);
  EXPECT_TRUE(EndCanvas::Instance()->m_won);
  EXPECT_FALSE(shown("SeeHowList"));
}

// A question with no picture to draw still shows and says its right answer, in the chosen
// language, with the number where that language puts it.
TEST_F(SeeHowPanel, WithoutAPictureTheRightAnswerIsShownAndSaidInTheChosenLanguage) {
  const testing::PretendLanguage other;
  SeeHowCanvas* canvas = world.clone(SeeHowScreenTemplate()).get<SeeHowCanvas>();
  ASSERT_NE(canvas, nullptr);
  frames(1);
  spoken();
  AnsweredItem missed;
  missed.question = "no question";
  missed.rightAnswer = "-7";
  canvas->Show(missed);
  EXPECT_EQ(canvas->picture().kind, SeeHowKind::None);
  EXPECT_EQ(labelText("Text_SeeHow_Words"), "= -7 !");
  EXPECT_EQ(spoken(), std::vector<std::string>{"= -7 !"});
}

// The screen fits every aspect from 4:3 to 21:9 with finger-sized buttons, and every kind of
// picture stays inside its area at every step.
TEST_F(SeeHowPanel, TheScreenAndEveryPictureFitFrom4By3To21By9) {
  const char* const questions[] = {"7 + 8", "15 - 7", "14 + 98", "30 - 231", "9 * 12", "10 * 1", "0 * 5",
                                   "56 : 8", "100 : 10", "45 : 5(8 + 6)", "18 : 3 * 2 - 5 + 4 * 2"};
  for (Vec2 screen : {Vec2(1440, 1080), Vec2(1920, 1080), Vec2(2340, 1080), Vec2(2520, 1080)}) {
    world.service<Interface>().setScreenSize(screen);
    SceneObject& seeHow = world.clone(SeeHowScreenTemplate());
    frames(1);
    std::vector<std::string> faults;
    testing::CheckLayout(*seeHow.get<Rect>(), faults);
    Rect& area = *world.findObject("Picture")->get<Rect>();
    for (const char* question : questions) {
      const SeeHowPicture picture = MakeSeeHow(question);
      for (size_t step = 0; step < picture.steps.size(); ++step) {
        for (Node* child : area.node().children()) child->object().remove();
        frames(1);
        PaintSeeHowStep(world, area.node(), picture, step);
        ASSERT_FALSE(area.node().children().empty()) << question;
        for (Node* child : area.node().children())
          if (!testing::Inside(child->object().get<Rect>()->box(), area.box()))
            faults.push_back(std::string(question) + ": " + child->object().name() + " leaves the picture");
      }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault << " at " << screen.x << "x" << screen.y;
    seeHow.remove();
    frames(1);
  }
}

}  // namespace
}  // namespace sv
