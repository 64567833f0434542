#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "challenges/EndCanvas.h"
#include "challenges/LightningMath.h"
#include "platform/services/DebugLog.h"
#include "scenes/LightningMathTemplate.h"
#include "scenes/kit/InterfaceKit.h"
#include "support/HudFixture.h"
#include "support/PretendLanguage.h"

namespace sv {
namespace {

// The depth-first first object named `name` at or below `root`.
SceneObject* FindBelow(SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (Node* child : root.node().children())
    if (SceneObject* found = FindBelow(child->object(), name)) return found;
  return nullptr;
}

// Drives a cloned challenge through its buttons, as a child would. The HUD underneath has
// buttons of the same names (pause, home); taps reach the challenge's, which lie on top.
template <class Base>
class ChallengeDriver : public Base {
 protected:
  LightningMath& open() {
    SceneObject& root = this->world.clone(LightningMathTemplate());
    m_root = root;
    m_game = *root.get<LightningMath>();
    return *m_game;
  }
  LightningMath* game() { return m_game.get(); }
  SceneObject& part(std::string_view name) {
    SceneObject* found = m_root ? FindBelow(*m_root, name) : nullptr;
    if (found == nullptr) throw std::logic_error("the challenge has no " + std::string(name));
    return *found;
  }
  void answerRight() { this->tap("Button_Answer_" + m_game->m_nowAnswer); }
  // A wrong answer, and the moment in which the right button is lit, to the next question.
  void answerWrong() {
    this->tap("Button_Answer_" + std::to_string((std::stoi(m_game->m_nowAnswer) + 1) % 4));
    this->seconds(LightningMath::kShowRightSeconds + 0.05f);
  }
  // Game time runs until the current question's time is up (bounded, in case it never is).
  void runOutTheClock() {
    for (int i = 0; i < 3000 && m_game && !m_game->m_isEnd; ++i) this->frames(1);
  }
  float timeBar() { return part("Slider_Time").template get<Slider>()->value(); }
  // Question q's toggle: "-" off, "S" on with the template's star, "X" on with the failure picture.
  std::string mark(int q) {
    Toggle& toggle = *part("Toggle_Question_" + std::to_string(q)).template get<Toggle>();
    if (!toggle.isOn) return "-";
    const Picture& picture = toggle.node().child(0)->child(0)->object().template get<Image>()->picture;
    return picture == "star" ? "S" : picture == m_game->m_wrongPicture ? "X" : "?" + picture;
  }
  std::string marks() { return mark(0) + mark(1) + mark(2); }
  // Two fingers on the same element in one frame.
  void doubleTap(std::string_view name) {
    Interface& ui = this->world.template service<Interface>();
    const Vec2 point = ui.screenCenterOf(*part(name).template get<Rect>());
    this->world.template service<Touches>().tap(point, 1);
    this->world.template service<Touches>().tap(point, 2);
    this->frames(1);
  }

  Ref<SceneObject> m_root;
  Ref<LightningMath> m_game;
};

using LightningMathChallenge = ChallengeDriver<testing::HudTest>;

TEST_F(LightningMathChallenge, OutcomesOfAnswersAndTimeOuts) {
  // Steps: R right answer, W wrong answer, P pause button, T the clock runs out. After every
  // step but P the reward label shows the next amount; marks are the toggles at the end.
  struct Case {
    const char* steps;
    std::vector<int> labels;
    const char* marks;
    int handed;
    bool win;
  };
  const Case cases[] = {
      {"RRR", {10, 20, 30}, "SSS", 30, true},
      {"RRW", {10, 20, -10}, "SSX", -10, false},
      {"RWR", {10, -10, -10}, "SXS", -10, false},
      {"RWW", {10, -10, -20}, "SXX", -20, false},
      {"WRR", {-10, -10, -10}, "XSS", -10, false},  // right answers never lift a penalty off the label
      {"WWW", {-10, -20, -30}, "XXX", -30, false},
      {"PT", {-30}, "XXX", 0, false},  // nothing answered: the label counts all three, nothing is charged
      {"RT", {10, -10}, "SXX", 0, false},
      {"RRT", {10, 20, 10}, "SSX", 0, false},
      {"WT", {-10, -30}, "XXX", -10, false},
      {"RWT", {10, -10, -10}, "SXX", -10, false},
      {"WWT", {-10, -20, -30}, "XXX", -20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    open();
    size_t shownAmount = 0;
    int answered = 0;
    for (const char* step = c.steps; *step; ++step) {
      switch (*step) {
        case 'R': answerRight(); ++answered; break;
        case 'W': answerWrong(); ++answered; break;
        case 'T': runOutTheClock(); answered = 3; break;
        case 'P': tap("Button_Pause"); continue;
      }
      ASSERT_LT(shownAmount, c.labels.size());
      EXPECT_EQ(labelText("Text_Reward"), "Reward: " + std::to_string(c.labels[shownAmount++]));
      for (int q = 0; q < 3; ++q)
        EXPECT_EQ(mark(q), q < answered ? std::string(1, c.marks[q]) : "-") << "question " << q;
    }
    ASSERT_TRUE(game() && game()->m_isEnd);

    seconds(2.0f);  // past the 1.5 s the ending waits
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(world.findObject("LightningMath"), nullptr);
    EXPECT_FALSE(shown("Text_Question"));
    EndCanvas* panel = EndCanvas::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_reward, c.handed);
    EXPECT_EQ(labelText("Text_MoneyReward"), std::to_string(c.handed));
    EXPECT_EQ(labelText("Text_Title"), c.win ? "WIN" : "LOSE");
    EXPECT_EQ(shown("Button_Reward_X2"), c.win);
    EXPECT_EQ(shown("Button_Revive"), !c.win);
    tap("Button_Close");
    ASSERT_EQ(EndCanvas::Instance(), nullptr);
  }
}

TEST_F(LightningMathChallenge, EachAnswerButtonAnswersWithItsOwnIndex) {
  std::set<std::pair<int, bool>> seen;  // (button, was it the right one)
  for (int round = 0; round < 200 && seen.size() < 8; ++round) {
    const int button = round % 4;
    const bool right = open().m_nowAnswer == std::to_string(button);
    tap("Button_Answer_" + std::to_string(button));
    EXPECT_EQ(labelText("Text_Reward"), right ? "Reward: 10" : "Reward: -10") << "button " << button;
    seen.insert({button, right});
    m_root->remove();
    frames(1);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(LightningMathChallenge, TextNamingNoButtonCountsAsWrong) {
  LightningMath& challenge = open();
  challenge.Click_Answer("");
  seconds(1.0f);
  challenge.Click_Answer("4");
  seconds(1.0f);
  challenge.Click_Answer("0" + challenge.m_nowAnswer);
  EXPECT_EQ(labelText("Text_Reward"), "Reward: -30");
  EXPECT_EQ(marks(), "XXX");
}

// In another language the reward line reads as its words put it, the amount inside them.
TEST_F(LightningMathChallenge, TheRewardLineComesInTheChosenLanguage) {
  const testing::PretendLanguage other;
  LightningMath& challenge = open();
  frames(1);
  EXPECT_EQ(labelText("Text_Reward"), "+0");
  challenge.Click_Answer("");
  EXPECT_EQ(labelText("Text_Reward"), "+-10");
}

TEST_F(LightningMathChallenge, FirstQuestionHasNoClockUntilAnAnswerOrPause) {
  LightningMath& challenge = open();
  seconds(15.0f);
  EXPECT_FLOAT_EQ(timeBar(), 1.0f);
  EXPECT_FALSE(challenge.m_isEnd);
  EXPECT_EQ(marks(), "---");

  tap("Button_Pause");  // starts the clock
  seconds(3.0f);
  const float running = timeBar();
  EXPECT_LT(running, 1.0f);
  EXPECT_GT(running, 0.0f);

  tap("Button_Pause");  // stops it again
  seconds(20.0f);
  EXPECT_FLOAT_EQ(timeBar(), running);
  EXPECT_FALSE(challenge.m_isEnd);

  // An answer while stopped is taken, gives the next question the full time and restarts the clock.
  answerRight();
  EXPECT_EQ(labelText("Text_Reward"), "Reward: 10");
  EXPECT_GT(timeBar(), running);
  const float fresh = timeBar();
  seconds(2.0f);
  EXPECT_LT(timeBar(), fresh);
}

TEST_F(LightningMathChallenge, HidingAndShowingThePanelKeepsItsQuestion) {
  LightningMath& challenge = open();
  const auto screen = [&] {
    std::string text = labelText("Text_Question") + " | " + challenge.m_nowAnswer;
    for (int j = 0; j < 4; ++j) text += " " + challenge.m_answerButtons->child(j)->child(0)->object().get<Label>()->text;
    return text;
  };
  const std::string first = screen();
  m_root->setActive(false);
  frames(1);
  m_root->setActive(true);
  frames(1);
  EXPECT_EQ(screen(), first);
}

TEST_F(LightningMathChallenge, PressesAfterTheEndChangeNothing) {
  struct Case {
    const char* steps;
    int handed;
  };
  for (const Case& c : {Case{"RRR", 30}, Case{"PT", 0}}) {
    SCOPED_TRACE(c.steps);
    LightningMath& challenge = open();
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'R') answerRight();
      if (*step == 'P') tap("Button_Pause");
      if (*step == 'T') runOutTheClock();
    }
    ASSERT_TRUE(challenge.m_isEnd);
    const std::string reward = labelText("Text_Reward");
    const std::string question = labelText("Text_Question");
    const std::string before = marks();
    const int32_t score = challenge.score().score();

    for (int j = 0; j < 4; ++j) tap("Button_Answer_" + std::to_string(j));
    tap("Button_Pause");
    challenge.Click_Answer(challenge.m_nowAnswer);
    EXPECT_EQ(labelText("Text_Reward"), reward);
    EXPECT_EQ(labelText("Text_Question"), question);
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(challenge.score().score(), score);
    EXPECT_EQ(challenge.m_questionIndex, c.steps[0] == 'R' ? 3 : 0);

    seconds(2.0f);
    ASSERT_NE(EndCanvas::Instance(), nullptr);
    EXPECT_EQ(EndCanvas::Instance()->m_reward, c.handed);
    tap("Button_Close");
  }
}

TEST_F(LightningMathChallenge, TimeScaleZeroStopsTheClockAndTheEnding) {
  LightningMath& challenge = open();
  answerRight();
  world.setTimeScale(0.0f);
  const float stopped = timeBar();
  seconds(30.0f);
  EXPECT_FLOAT_EQ(timeBar(), stopped);
  EXPECT_FALSE(challenge.m_isEnd);

  answerRight();
  answerRight();
  seconds(5.0f);
  EXPECT_EQ(EndCanvas::Instance(), nullptr) << "the ending waits 1.5 s of game time";
  EXPECT_NE(game(), nullptr);

  world.setTimeScale(1.0f);
  seconds(2.0f);
  ASSERT_NE(EndCanvas::Instance(), nullptr);
  EXPECT_EQ(EndCanvas::Instance()->m_reward, 30);
}

TEST_F(LightningMathChallenge, HomeChargesThirtySavesShowsAndOpensTheStartMenu) {
  GameData::m_money = 20;
  open();
  world.setTimeScale(0.0f);  // the town was paused before the challenge was taken
  tap("Button_Home");
  EXPECT_EQ(GameData::m_money, 20) << "Home asks first";
  part("Button_Leave").get<Button>()->click();  // outside a frame, to see the label before the scene goes
  EXPECT_EQ(GameData::m_money, -10);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -10);
  EXPECT_EQ(this->world.findObject("Text_Money")->template get<Label>()->text, "-10");

  frames(1);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f) << "the start menu's timers must run";
  EXPECT_NE(world.findObject("StartMenu"), nullptr);
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_EQ(game(), nullptr);
  seconds(3.0f);
  EXPECT_EQ(EndCanvas::Instance(), nullptr);
  EXPECT_EQ(world.findObject("ResultPanel"), nullptr);
  EXPECT_EQ(GameData::m_money, -10);
}

TEST_F(LightningMathChallenge, HomeDuringTheEndingChargesOnceAndOpensNoResult) {
  GameData::m_money = 20;
  open();
  answerRight();
  answerRight();
  answerRight();  // a win is waiting to be handed over
  tap("Button_Home");
  doubleTap("Button_Leave");
  EXPECT_EQ(GameData::m_money, -10);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -10);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
  seconds(3.0f);
  EXPECT_EQ(EndCanvas::Instance(), nullptr);
  EXPECT_EQ(world.findObject("ResultPanel"), nullptr);
  EXPECT_EQ(GameData::m_money, -10);
}

TEST_F(LightningMathChallenge, TemplateLaysOutBigSeparateTargets) {
  LightningMath& challenge = open();
  const auto box = [&](std::string_view name) { return part(name).get<Rect>()->box(); };
  const auto overlap = [](const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  const auto inside = [](const Box& inner, const Box& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  };
  const Box screen{{0, 0}, {kReferenceWidth, kReferenceHeight}};
  const Box panel = box("Panel");
  EXPECT_TRUE(inside(panel, screen));

  // Everything placed on the panel, and the answer buttons in their row.
  const std::vector<std::string> parts = {"Button_Home",  "Toggle_Question_0", "Toggle_Question_1",
                                          "Toggle_Question_2", "RewardPill", "Button_Pause",
                                          "Slider_Time",  "QuestionCard",      "Answers"};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(inside(box(parts[i]), panel)) << parts[i];
    for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(overlap(box(parts[i]), box(parts[j]))) << parts[i] << " / " << parts[j];
  }
  EXPECT_TRUE(inside(box("Text_Reward"), box("RewardPill")));
  EXPECT_TRUE(inside(box("Text_Question"), box("QuestionCard")));
  for (int j = 0; j < 4; ++j) {
    const std::string name = "Button_Answer_" + std::to_string(j);
    const Box button = box(name);
    EXPECT_TRUE(inside(button, box("Answers"))) << name;
    EXPECT_GE(button.size().y, 190.0f) << name;
    EXPECT_GE(button.size().x, kit::kMinTouch) << name;
    for (int k = j + 1; k < 4; ++k) EXPECT_FALSE(overlap(button, box("Button_Answer_" + std::to_string(k))));
    // The engine writes the number on the button's first child.
    EXPECT_NE(challenge.m_answerButtons->child(j)->child(0)->object().get<Label>(), nullptr) << name;
    EXPECT_EQ(&challenge.m_answerButtons->child(j)->object(), &part(name));
  }
  for (const char* name : {"Button_Home", "Button_Pause"}) {
    EXPECT_GE(box(name).size().x, kit::kMinTouch) << name;
    EXPECT_GE(box(name).size().y, kit::kMinTouch) << name;
  }

  // Starting state: a question on show, a full bar, no marks, no reward yet.
  EXPECT_GE(part("Text_Question").get<Label>()->fontSize, 100.0f);
  EXPECT_FALSE(labelText("Text_Question").empty());
  EXPECT_EQ(labelText("Text_Reward"), "Reward: 0");
  EXPECT_FLOAT_EQ(timeBar(), 1.0f);
  EXPECT_EQ(marks(), "---");
  ASSERT_EQ(challenge.m_questionMarks.size(), 3u);
  for (int q = 0; q < 3; ++q)
    EXPECT_EQ(challenge.m_questionMarks[static_cast<size_t>(q)].get(),
              part("Toggle_Question_" + std::to_string(q)).get<Toggle>());
  EXPECT_FALSE(challenge.m_wrongPicture.empty());
  EXPECT_NE(challenge.m_wrongPicture, "star");
}

using LightningMathWithoutTown = ChallengeDriver<testing::GameTest>;

TEST_F(LightningMathWithoutTown, EndingAndHomeStillWork) {
  RegisterGameScenes(world);
  open();
  DebugLog::Capture log;
  answerRight();
  answerWrong();
  answerRight();
  seconds(2.0f);
  EXPECT_EQ(game(), nullptr) << "the challenge closes even with nowhere to show its result";
  EXPECT_EQ(log.count("no town interface"), 1u) << log.text();

  GameData::m_money = 5;
  open();
  tap("Button_Home");
  tap("Button_Leave");
  EXPECT_EQ(GameData::m_money, -25);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -25);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
}


// A wrong answer lights the right button green for a moment; then the next question comes and
// the button has its own colour again. The clock does not run meanwhile.
TEST_F(LightningMathChallenge, AWrongAnswerLightsTheRightButtonBeforeTheNextQuestion) {
  LightningMath& challenge = open();
  const std::string right = challenge.m_nowAnswer;
  Image& face = *part("Button_Answer_" + right).get<Image>();
  const Color own = face.color;
  const std::string question = part("Text_Question").get<Label>()->text;
  tap("Button_Answer_" + std::to_string((std::stoi(right) + 1) % 4));
  EXPECT_EQ(face.color, challenge.m_rightColor);
  EXPECT_EQ(part("Text_Question").get<Label>()->text, question) << "the question stays while the answer shows";
  tap("Button_Answer_" + right);  // resting: nothing counts
  EXPECT_EQ(labelText("Text_Reward"), "Reward: -10");
  seconds(LightningMath::kShowRightSeconds + 0.05f);
  EXPECT_EQ(face.color, own);
  EXPECT_EQ(challenge.m_questionIndex, 1);
  EXPECT_GT(challenge.m_secondsLeft, LightningMath::kQuestionSeconds - 0.2f) << "the clock waited";
}

// Pause pressed while the right button is lit never flips the clock there: the lit moment
// keeps its stopped clock, and the press counts for the next question, which then starts
// stopped with its whole time (two presses cancel out, and that question runs as usual).
TEST_F(LightningMathChallenge, PauseWhileTheRightAnswerShowsCountsForTheNextQuestion) {
  struct Case {
    int presses;
    bool nextRuns;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.presses);
    LightningMath& challenge = open();
    answerRight();  // the clock runs from the second question
    tap("Button_Answer_" + std::to_string((std::stoi(challenge.m_nowAnswer) + 1) % 4));
    ASSERT_TRUE(challenge.m_isShowingRight);
    for (int i = 0; i < c.presses; ++i) {
      tap("Button_Pause");
      EXPECT_FALSE(challenge.m_clockRunning) << "the lit moment keeps its clock stopped";
    }
    seconds(LightningMath::kShowRightSeconds + 0.05f);
    ASSERT_FALSE(challenge.m_isShowingRight);
    EXPECT_EQ(challenge.m_clockRunning, c.nextRuns);
    EXPECT_GT(challenge.m_secondsLeft, LightningMath::kQuestionSeconds - 0.2f) << "no time was taken";

    seconds(3.0f);
    EXPECT_EQ(challenge.m_secondsLeft < LightningMath::kQuestionSeconds - 2.0f, c.nextRuns);
    if (!c.nextRuns) {
      tap("Button_Pause");  // the child's next press starts it
      seconds(1.0f);
      EXPECT_LT(challenge.m_secondsLeft, LightningMath::kQuestionSeconds - 0.5f);
    }
    m_root->remove();
    frames(1);
  }
}

}  // namespace
}  // namespace sv
