#include "challenges/BookScript.h"
#include "maths/QuestionText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/EndCanvas.h"
#include "platform/services/DebugLog.h"
#include "scenes/BookTemplate.h"
#include "state/ParentSettings.h"
#include "support/HudFixture.h"
#include "support/PretendLanguage.h"

namespace sv {
namespace {

// A book opened in the town, played through its real template with taps.
class BookTest : public testing::HudTest {
 protected:
  // Uses EXPECT because the ASSERT macros return from the function without a value, which a
  // function returning a reference can't do.
  BookScript& open() {
    world.clone(BookTemplate());
    BookScript* book = BookScript::Instance();
    EXPECT_NE(book, nullptr);
    return *book;
  }
  // Looks the singleton up on each call. Once awaitResult() has run the instance is null, so read
  // the book before that.
  BookScript& book() { return *BookScript::Instance(); }

  // Types a whole number on the keypad, key by key.
  void type(const std::string& text) {
    for (char key : text) tap(key == '-' ? std::string("Button_Minus") : "Button_" + std::string(1, key));
  }
  void type(int32_t value) { type(std::to_string(value)); }
  int32_t currentAnswer() { return book().m_answer.at(static_cast<size_t>(book().m_questionIndex)); }
  void answerRight() {
    type(currentAnswer());
    tap("Button_OK");
  }
  void answerWrong() {
    type(currentAnswer() + 1);
    tap("Button_OK");
  }
  void runOutOfTime() {
    for (int frame = 0; frame < 60 * 120 && book().m_secondsLeft > 0.0f; ++frame) frames(1);
    ASSERT_EQ(book().m_secondsLeft, 0.0f);
  }
  // Past the book's last 1.5 s, and one frame more for the result panel to start.
  void awaitResult() {
    seconds(1.5f);
    frames(2);
  }
  // The centre of the topmost active element with that name, in screen pixels.
  Vec2 centerOf(std::string_view name) {
    Interface& ui = world.service<Interface>();
    Rect* topmost = nullptr;
    for (Rect* rect : ui.drawOrder())
      if (rect->object().name() == name) topmost = rect;
    EXPECT_NE(topmost, nullptr) << name;
    return topmost ? ui.screenCenterOf(*topmost) : Vec2(-1.0f);
  }
  int resultPanels() {
    int count = 0;
    for (SceneObject* object : world.objects()) count += object->name() == "ResultPanel" ? 1 : 0;
    return count;
  }
  Toggle& mark(int i) { return *world.findObject("Toggle_Answer_" + std::to_string(i))->get<Toggle>(); }
  // "*" a right mark, "x" a wrong one, "-" no mark yet.
  std::string marks() {
    std::string shownMarks;
    for (int i = 0; i < kBookQuestionCount; ++i) {
      Toggle& toggle = mark(i);
      if (!toggle.isOn)
        shownMarks += '-';
      else
        shownMarks += toggle.graphic->picture == "star" ? '*' : (toggle.graphic->picture == "cross" ? 'x' : '?');
    }
    return shownMarks;
  }
};

// --- how a book ends ---------------------------------------------------------------------------

struct Ending {
  // Also the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string moves;                     // R right, W wrong, T the clock runs out
  // Needs an entry for every move, because the test indexes it by the move's position.
  std::vector<std::string> rewardLines;  // the reward line after each move
  std::string marks;
  // What the result panel pays: 30 for three right answers, otherwise minus 10 for each wrong one.
  // It can differ from the last reward line.
  int32_t paid;
  const char* hiddenButton;
  const char* offeredButton;
};

// Google Test finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class BookEnding : public BookTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(BookEnding, RewardLineMarksAndResultPanelFollowTheAnswers) {
  const Ending& ending = GetParam();
  open();
  for (size_t i = 0; i < ending.moves.size(); ++i) {
    switch (ending.moves[i]) {
      case 'R': answerRight(); break;
      case 'W': answerWrong(); break;
      default: runOutOfTime(); break;
    }
    EXPECT_EQ(labelText("Text_Reward"), ending.rewardLines[i]) << "after move " << i;
  }
  EXPECT_EQ(marks(), ending.marks);
  EXPECT_EQ(resultPanels(), 0);  // the last mark stays on screen for a moment

  awaitResult();
  EXPECT_EQ(BookScript::Instance(), nullptr);
  EXPECT_FALSE(shown("Book"));
  ASSERT_EQ(resultPanels(), 1);
  EXPECT_EQ(EndCanvas::Instance()->m_reward, ending.paid);
  EXPECT_EQ(labelText("Text_MoneyReward"), std::to_string(ending.paid));
  EXPECT_FALSE(shown(ending.hiddenButton));
  EXPECT_TRUE(shown(ending.offeredButton));
}

// For "RT" the line shows 10 for the right answer minus 2 x 10 for the open questions, so -10,
// while 0 is paid because nothing was answered wrong. For "RWR" the single wrong answer sets both
// the line and the payment to -10. Doubling is offered only after three right answers, reviving in
// the other cases.
INSTANTIATE_TEST_SUITE_P(
    BookEndings, BookEnding,
    ::testing::Values(
        Ending{"ThreeRight", "RRR", {"Reward: 10$", "Reward: 20$", "Reward: 30$"}, "***", 30, "Button_Revive",
               "Button_Reward_X2"},
        // Once an answer was wrong the line shows what the book costs, not the score.
        Ending{"RightWrongRight", "RWR", {"Reward: 10$", "Reward: -10$", "Reward: -10$"}, "*x*", -10,
               "Button_Reward_X2", "Button_Revive"},
        Ending{"ThreeWrong", "WWW", {"Reward: -10$", "Reward: -20$", "Reward: -30$"}, "xxx", -30,
               "Button_Reward_X2", "Button_Revive"},
        // The score counts the unanswered questions; what is paid counts only wrong answers.
        Ending{"OneRightThenTimeOut", "RT", {"Reward: 10$", "Reward: -10$"}, "*--", 0, "Button_Reward_X2",
               "Button_Revive"},
        Ending{"TimeOutWithNothingAnswered", "T", {"Reward: -30$"}, "---", 0, "Button_Reward_X2", "Button_Revive"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// --- keypad ------------------------------------------------------------------------------------

TEST_F(BookTest, OpensOnTheFirstQuestionWithAnEmptyAnswerAndTheClockAt45) {
  BookScript& opened = open();
  frames(1);
  // The sizes are asserted because the checks below index the lists directly.
  ASSERT_EQ(opened.m_question.size(), 3u);
  ASSERT_EQ(opened.m_answer.size(), 3u);
  // The expected text is built from the stored question. The two bytes are the UTF-8 form of the
  // division sign.
  EXPECT_EQ(labelText("Text_Question"), ShownQuestionText(opened.m_question[0], "\xC3\xB7"));
  EXPECT_EQ(labelText("Text_Answer"), "");
  EXPECT_EQ(labelText("Text_Time"), "Time: 45");
  EXPECT_EQ(labelText("Text_Reward"), "Reward: 0$");
  EXPECT_EQ(marks(), "---");

  answerRight();
  EXPECT_EQ(labelText("Text_Question"), ShownQuestionText(opened.m_question[1], "\xC3\xB7"));
  EXPECT_EQ(labelText("Text_Answer"), "");
}

TEST_F(BookTest, MinusOnlyLeadsTheAnswerAndOkIgnoresAnEmptyOrBareMinus) {
  BookScript& opened = open();
  type("-5");
  EXPECT_EQ(labelText("Text_Answer"), "-5");
  tap("Button_Minus");
  EXPECT_EQ(labelText("Text_Answer"), "-5");
  tap("Button_Clear");
  type("3");
  tap("Button_Minus");
  EXPECT_EQ(labelText("Text_Answer"), "3");

  for (const char* typed : {"", "-"}) {
    tap("Button_Clear");
    type(typed);
    tap("Button_OK");
    EXPECT_EQ(labelText("Text_Answer"), typed);
    EXPECT_EQ(opened.m_questionIndex, 0);
    EXPECT_EQ(labelText("Text_Reward"), "Reward: 0$");
    EXPECT_EQ(marks(), "---");
  }

  opened.m_answer[0] = -5;  // a question whose answer is negative
  tap("Button_Clear");
  type("-5");
  tap("Button_OK");
  EXPECT_EQ(marks(), "*--");
  EXPECT_EQ(labelText("Text_Reward"), "Reward: 10$");
}

TEST_F(BookTest, AnAnswerTooLongForAWholeNumberIsIgnored) {
  BookScript& opened = open();
  struct Typed {
    const char* text;
    bool judged;
  };
  const Typed cases[] = {
      {"2147483648", false},
      {"-2147483649", false},
      {"99999999999999999999", false},
      {"2147483647", true},
      {"-2147483648", true},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.text);
    const int32_t before = opened.m_questionIndex;
    tap("Button_Clear");
    type(c.text);
    tap("Button_OK");
    EXPECT_EQ(opened.m_questionIndex, before + (c.judged ? 1 : 0));
    EXPECT_EQ(labelText("Text_Answer"), c.judged ? "" : c.text);
  }
}

TEST_F(BookTest, TimeLineRoundsToWholeSecondsHalvesUpWithTwoDigits) {
  BookScript& opened = open();
  struct Tick {
    float left;
    float frame;
    const char* line;
  };
  const Tick ticks[] = {
      {10.0f, 0.5f, "Time: 10"},   // 9.5
      {10.0f, 0.75f, "Time: 09"},  // 9.25
      {100.0f, 0.25f, "Time: 100"},
      {0.5f, 0.25f, "Time: 00"},   // 0.25, still running
  };
  for (const Tick& tick : ticks) {
    opened.m_secondsLeft = tick.left;
    world.advance(tick.frame);
    EXPECT_EQ(labelText("Text_Time"), tick.line) << tick.left << " - " << tick.frame;
  }
  EXPECT_FALSE(opened.m_clockPaused);
}

// In another language the clock and the reward read as its words put them, the number inside
// the words; with the parents' clock off the clock's place says so in that language too.
TEST_F(BookTest, ClockAndRewardLinesComeInTheChosenLanguage) {
  const testing::PretendLanguage other;
  BookScript& opened = open();
  frames(1);
  EXPECT_EQ(labelText("Text_Time"), "45 s");
  EXPECT_EQ(labelText("Text_Reward"), "$ 0 +");
  answerRight();
  EXPECT_EQ(labelText("Text_Reward"), "$ 10 +");
  answerWrong();
  EXPECT_EQ(labelText("Text_Reward"), "$ -10 +");
  opened.object().remove();
  frames(1);

  ASSERT_TRUE(SaveSetting(settingkeys::kTime, static_cast<int32_t>(TimeRule::Off)));
  open();
  frames(1);
  EXPECT_EQ(labelText("Text_Time"), testing::Marked("No clock"));
}

// --- pause -------------------------------------------------------------------------------------

TEST_F(BookTest, PauseAndATimeScaleOfZeroStopTheClock) {
  BookScript& opened = open();
  seconds(1);
  tap("Button_Pause");
  EXPECT_TRUE(shown("Panel_Pause"));
  const float paused = opened.m_secondsLeft;
  const std::string line = labelText("Text_Time");
  seconds(3);
  EXPECT_EQ(opened.m_secondsLeft, paused);
  EXPECT_EQ(labelText("Text_Time"), line);
  tap("Button_5");  // the pause panel covers the keypad
  EXPECT_EQ(labelText("Text_Answer"), "");

  tap("Button_Continue");
  EXPECT_FALSE(shown("Panel_Pause"));
  seconds(1);
  EXPECT_LT(opened.m_secondsLeft, paused);

  world.setTimeScale(0.0f);
  const float frozen = opened.m_secondsLeft;
  seconds(3);
  EXPECT_EQ(opened.m_secondsLeft, frozen);
}

TEST_F(BookTest, ContinueAfterTheClockReachedZeroLeavesItStopped) {
  open();
  runOutOfTime();
  tap("Button_Pause");
  tap("Button_Continue");
  EXPECT_TRUE(book().m_clockPaused);
  frames(5);
  EXPECT_EQ(book().score().score(), -30);  // the time-out is not charged again
  awaitResult();
  EXPECT_EQ(resultPanels(), 1);
  EXPECT_EQ(EndCanvas::Instance()->m_reward, 0);
}

// --- helps -------------------------------------------------------------------------------------

struct Help {
  // The test's name is cut from this one, so it must start with "Button_".
  const char* button;
  const char* key;
  // Points at the static counter itself, so a test can set the stock and read its value after the
  // taps.
  int32_t* stock;
  const char* counter;
  const char* another;  // a different help
};

void PrintTo(const Help& help, std::ostream* out) { *out << help.button; }

class BookHelp : public BookTest, public ::testing::WithParamInterface<Help> {};

TEST_P(BookHelp, OneHelpPerBookSavedUnderItsKey) {
  const Help& help = GetParam();
  GameData::m_addTimeHelps = GameData::m_changeQuestionHelps = GameData::m_chooseAnswerHelps = 2;
  BookScript& opened = open();
  EXPECT_EQ(labelText(help.counter), "2");

  tap(help.button);
  EXPECT_EQ(*help.stock, 1);
  EXPECT_EQ(Preferences::GetInt(help.key, -1), 1);
  EXPECT_EQ(labelText(help.counter), "1");
  EXPECT_TRUE(opened.m_useHelp);

  // A second help in this book, of any kind, does nothing although stock is left.
  const std::string question = labelText("Text_Question");
  const std::string answer = labelText("Text_Answer");
  const float time = opened.m_secondsLeft;
  for (const char* again : {"Button_AddTime", "Button_ChangeQuestion", "Button_ChooseAnswer"}) tap(again);
  EXPECT_EQ(GameData::m_addTimeHelps + GameData::m_changeQuestionHelps +
                GameData::m_chooseAnswerHelps,
            5);
  EXPECT_EQ(labelText("Text_Question"), question);
  EXPECT_EQ(labelText("Text_Answer"), answer);
  EXPECT_LT(opened.m_secondsLeft, time);  // no more time was added, and the clock runs on
  EXPECT_FALSE(shown("Panel_GetMoreHelp"));
}

TEST_P(BookHelp, AnEmptyStockPausesAndOffersMoreHelpsEvenAfterAnotherWasSpent) {
  const Help& help = GetParam();
  GameData::m_addTimeHelps = GameData::m_changeQuestionHelps = GameData::m_chooseAnswerHelps = 1;
  *help.stock = 0;
  BookScript& opened = open();
  tap(help.another);
  ASSERT_TRUE(opened.m_useHelp);

  tap(help.button);
  EXPECT_TRUE(shown("Panel_GetMoreHelp"));
  EXPECT_TRUE(opened.m_clockPaused);
  EXPECT_EQ(*help.stock, 0);
  EXPECT_FALSE(Preferences::HasKey(help.key));
  const float paused = opened.m_secondsLeft;
  tap("Button_Watch");  // the one on the panel: no ad controller, so nothing to watch
  seconds(2);
  EXPECT_EQ(opened.m_secondsLeft, paused);
  EXPECT_TRUE(shown("Panel_GetMoreHelp"));

  tap("Button_CloseHelp");
  EXPECT_FALSE(shown("Panel_GetMoreHelp"));
  seconds(1);
  EXPECT_LT(opened.m_secondsLeft, paused);
}

// With videos off nothing can bring more helps, so no book may leave a child at a dead end:
// each one brings one of each of its own, spent before the saved stock and never saved, and
// once it is used the card says what is true instead of sending the child to a grown-up.
TEST_P(BookHelp, WithVideosOffEachBookBringsOneOfItsOwn) {
  const Help& help = GetParam();
  ASSERT_TRUE(SaveSetting(settingkeys::kVideos, 0));
  for (int32_t saved : {0, 2, 0}) {
    SCOPED_TRACE(saved);
    GameData::m_addTimeHelps = GameData::m_changeQuestionHelps = GameData::m_chooseAnswerHelps =
        saved;
    BookScript& opened = open();
    EXPECT_EQ(labelText(help.counter), std::to_string(saved + 1));
    tap(help.button);
    EXPECT_TRUE(opened.m_useHelp) << "the help acted";
    EXPECT_FALSE(shown("Panel_GetMoreHelp"));
    EXPECT_EQ(labelText(help.counter), std::to_string(saved));
    EXPECT_EQ(*help.stock, saved);
    EXPECT_FALSE(Preferences::HasKey(help.key)) << "the book's own help is never saved";

    if (saved == 0) {
      tap(help.button);
      EXPECT_TRUE(shown("Panel_GetMoreHelp"));
      EXPECT_EQ(labelText("Text_OutOfHelps"), "No more helps in this book.");
      EXPECT_EQ(labelText("Text_WatchForMore"), "Each new book brings one of each.");
      EXPECT_FALSE(shown("Button_Watch"));
      tap("Button_CloseHelp");
    }
    opened.object().remove();
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BookHelps, BookHelp,
    ::testing::Values(Help{"Button_AddTime", "m_now_Number_AddTime", &GameData::m_addTimeHelps,
                           "Text_Number_AddTime", "Button_ChooseAnswer"},
                      Help{"Button_ChangeQuestion", "m_now_Number_ChangeQuestion",
                           &GameData::m_changeQuestionHelps, "Text_Number_ChangeQuestion", "Button_AddTime"},
                      Help{"Button_ChooseAnswer", "m_now_Number_ChooseAnswer", &GameData::m_chooseAnswerHelps,
                           "Text_Number_ChooseAnswer", "Button_AddTime"}),
    [](const ::testing::TestParamInfo<Help>& info) { return std::string(info.param.button + 7); });

TEST_F(BookTest, AddTimeAtThreeSecondsLeftGivesThirtyThree) {
  GameData::m_addTimeHelps = 1;
  BookScript& opened = open();
  seconds(42);
  EXPECT_EQ(labelText("Text_Time"), "Time: 03");
  tap("Button_AddTime");
  EXPECT_EQ(labelText("Text_Time"), "Time: 33");
  EXPECT_NEAR(opened.m_secondsLeft, 33.0f, 0.1f);
}

TEST_F(BookTest, ChangeQuestionAtTheThirdReplacesOnlyItAndTheNewAnswerCounts) {
  GameData::m_changeQuestionHelps = 1;
  BookScript& opened = open();
  answerRight();
  answerRight();
  const std::vector<std::string> questions = opened.m_question;
  const std::vector<int32_t> answers = opened.m_answer;

  tap("Button_ChangeQuestion");
  ASSERT_EQ(opened.m_question.size(), 3u);
  EXPECT_EQ(opened.m_question[0], questions[0]);
  EXPECT_EQ(opened.m_question[1], questions[1]);
  EXPECT_EQ(opened.m_answer[0], answers[0]);
  EXPECT_EQ(opened.m_answer[1], answers[1]);
  ASSERT_NE(opened.m_answer[2], answers[2]);  // so that the old answer would now be wrong
  EXPECT_EQ(labelText("Text_Question"), ShownQuestionText(opened.m_question[2], "\xC3\xB7"));
  EXPECT_EQ(Preferences::GetInt("m_now_Number_ChangeQuestion", -1), 0);

  answerRight();
  EXPECT_EQ(marks(), "***");
  EXPECT_EQ(labelText("Text_Reward"), "Reward: 30$");
}

TEST_F(BookTest, ChooseAnswerTypesTheAnswerAndOkStillConfirmsIt) {
  GameData::m_chooseAnswerHelps = 1;
  BookScript& opened = open();
  tap("Button_ChooseAnswer");
  EXPECT_EQ(labelText("Text_Answer"), std::to_string(opened.m_answer[0]));
  EXPECT_EQ(opened.m_questionIndex, 0);
  tap("Button_OK");
  EXPECT_EQ(marks(), "*--");
}

// --- once the book is decided --------------------------------------------------------------------

TEST_F(BookTest, AfterTheThirdAnswerOkHelpsAndContinueDoNothing) {
  GameData::m_addTimeHelps = GameData::m_changeQuestionHelps = GameData::m_chooseAnswerHelps = 1;
  DebugLog::Capture log;
  BookScript& opened = open();
  answerRight();
  answerWrong();
  answerRight();
  const std::vector<std::string> questions = opened.m_question;
  const float time = opened.m_secondsLeft;

  tap("Button_Clear");
  type("7");
  tap("Button_OK");
  for (const char* help : {"Button_ChangeQuestion", "Button_ChooseAnswer", "Button_AddTime"}) tap(help);
  tap("Button_Pause");
  tap("Button_Continue");
  seconds(1);

  EXPECT_EQ(labelText("Text_Reward"), "Reward: -10$");
  EXPECT_EQ(opened.m_questionIndex, 3);
  EXPECT_EQ(opened.m_question, questions);
  EXPECT_EQ(labelText("Text_Answer"), "7");
  EXPECT_EQ(opened.m_secondsLeft, time);
  EXPECT_FALSE(opened.m_useHelp);
  EXPECT_EQ(GameData::m_addTimeHelps + GameData::m_changeQuestionHelps +
                GameData::m_chooseAnswerHelps,
            3);
  EXPECT_FALSE(Preferences::HasKey("m_now_Number_ChangeQuestion"));
  EXPECT_FALSE(shown("Panel_GetMoreHelp"));
  EXPECT_EQ(log.lines().size(), 0u) << log.text();

  awaitResult();
  EXPECT_EQ(resultPanels(), 1);
  EXPECT_EQ(EndCanvas::Instance()->m_reward, -10);
}

TEST_F(BookTest, AfterTheTimeOutAnAnswerNoLongerCounts) {
  GameData::m_addTimeHelps = 1;
  open();
  answerRight();
  runOutOfTime();
  answerWrong();
  tap("Button_AddTime");
  EXPECT_EQ(labelText("Text_Reward"), "Reward: -10$");
  EXPECT_EQ(marks(), "*--");
  EXPECT_EQ(GameData::m_addTimeHelps, 1);
  awaitResult();
  EXPECT_EQ(EndCanvas::Instance()->m_reward, 0);
}

// A help that cannot act is not offered: with the clock off there is nothing to add time to.
TEST_F(BookTest, TheAddTimeHelpShowsOnlyWithAClock) {
  for (const TimeRule rule : {TimeRule::Normal, TimeRule::Relaxed, TimeRule::Off}) {
    SCOPED_TRACE(static_cast<int>(rule));
    ASSERT_TRUE(SaveSetting(settingkeys::kTime, static_cast<int32_t>(rule)));
    BookScript& opened = open();
    frames(1);
    const bool clock = rule != TimeRule::Off;
    EXPECT_EQ(shown("Button_AddTime"), clock);
    EXPECT_EQ(shown("Text_Number_AddTime"), clock);
    for (const char* other : {"Button_ChangeQuestion", "Text_Number_ChangeQuestion", "Button_ChooseAnswer",
                              "Text_Number_ChooseAnswer"})
      EXPECT_TRUE(shown(other)) << other;
    opened.object().remove();
    frames(1);
  }
}

// --- ads, home and the singleton -----------------------------------------------------------------

TEST_F(BookTest, WithoutAnAdControllerTheGiftIsHiddenAndWatchDoesNothing) {
  BookScript& opened = open();
  EXPECT_FALSE(shown("Button_Gift"));
  ASSERT_TRUE(shown("Button_Watch"));
  tap("Button_Watch");
  EXPECT_FALSE(opened.m_clockPaused);
  EXPECT_FALSE(shown("Panel_GetMoreHelp"));

  // What the help gift does once an ad is watched: the stocks grow and the labels follow.
  GameData::m_addTimeHelps += 1;
  GameData::m_changeQuestionHelps += 2;
  GameData::m_chooseAnswerHelps += 1;
  opened.ShowHelpStocks();
  EXPECT_EQ(labelText("Text_Number_AddTime"), "1");
  EXPECT_EQ(labelText("Text_Number_ChangeQuestion"), "2");
  EXPECT_EQ(labelText("Text_Number_ChooseAnswer"), "1");
}

TEST_F(BookTest, HomeCostsThirtySavedAndShownAndGoesToTheStartMenuUnfrozen) {
  GameData::m_money = 20;
  world.setTimeScale(0.0f);  // the town was paused when the book was taken
  open().Click_Button_Home();
  EXPECT_EQ(GameData::m_money, -10);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -10);
  EXPECT_EQ(world.findObject("Text_Money")->get<Label>()->text, "-10");  // before the HUD's own refresh
  frames(1);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  EXPECT_EQ(resultPanels(), 0);
}

TEST_F(BookTest, HomeWhileTheResultIsDueChargesOnceAndShowsNoResult) {
  GameData::m_money = 20;
  open();
  answerRight();
  answerRight();
  answerRight();
  tap("Button_Home");  // the book's, above the town's own
  EXPECT_EQ(GameData::m_money, 20) << "Home asks first";
  const Vec2 leave = centerOf("Button_Leave");
  world.service<Touches>().tap(leave);
  world.service<Touches>().tap(leave);
  frames(1);
  EXPECT_EQ(GameData::m_money, -10);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
  seconds(2);
  EXPECT_EQ(resultPanels(), 0);
  EXPECT_EQ(EndCanvas::Instance(), nullptr);
}

TEST_F(BookTest, ASecondBookWhileOneIsOpenRemovesItsScriptAndLeavesTheFirstAlone) {
  BookScript& first = open();
  const std::vector<std::string> questions = first.m_question;
  SceneObject& second = world.clone(BookTemplate());
  // The first book keeps the singleton. The second clone stays in the world, but without a script.
  EXPECT_EQ(BookScript::Instance(), &first);
  EXPECT_EQ(second.get<BookScript>(), nullptr);
  EXPECT_EQ(first.m_question, questions);
}

using BookWithoutTown = testing::GameTest;

TEST_F(BookWithoutTown, HomeStillChargesAndLeaves) {
  RegisterGameScenes(world);
  GameData::m_money = 5;
  world.clone(BookTemplate());
  BookScript::Instance()->Click_Button_Home();
  frames(1);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -25);
  EXPECT_EQ(world.sceneBuildIndex(), 0);
}


// A wrong answer teaches: the right one stays written beside its mark until the book ends.
TEST_F(BookTest, AWrongAnswerShowsTheRightOneUnderItsMark) {
  open();
  // Read before answering, because currentAnswer() moves on to the next question with the index.
  const int32_t first = currentAnswer();
  answerWrong();
  answerRight();
  EXPECT_EQ(world.findObject("Text_RightAnswer_0")->get<Label>()->text, std::to_string(first));
  EXPECT_EQ(world.findObject("Text_RightAnswer_1")->get<Label>()->text, "") << "a right answer needs no help";
  // The third question is left open on purpose: answering it would close the book within these
  // five seconds.
  seconds(5.0f);
  EXPECT_EQ(world.findObject("Text_RightAnswer_0")->get<Label>()->text, std::to_string(first));
}

}  // namespace
}  // namespace sv
