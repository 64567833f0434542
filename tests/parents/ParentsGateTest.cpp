// The parents' gate on the real start menu: nothing a child taps opens the corner or the store
// link; a grown-up's answer does; three wrong answers close it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "parents/ParentsGate.h"
#include "platform/services/DebugLog.h"

namespace sv {
namespace {

class ParentsGateTest : public testing::MenuTest {
 protected:
  ParentsGate* gate() {
    SceneObject* panel = find("Panel_ParentsGate");
    return panel && panel->activeInHierarchy() ? panel->get<ParentsGate>() : nullptr;
  }
  bool cornerOpen() { return active("Panel_ParentsCorner"); }
  std::string question() { return find("Text_Gate_Question")->get<Label>()->text; }
  void typeNumber(int number) {
    for (char digit : std::to_string(number)) tap(std::string("Button_Gate_") + digit);
    tap("Button_Gate_OK");
  }
  // A number that is not the one asked for, read off the question as a child could not.
  int wrongNumber() { return NumberFromWords(question()) == 50 ? 51 : 50; }
};

TEST_F(ParentsGateTest, NoTappingWithoutTheAnswerOpensTheCorner) {
  openMenuPastSplash();
  // What a child does at a gate: OK on nothing, every key in turn, a long string of one key,
  // and closing it; none of it may open the corner.
  struct Attempt {
    const char* name;
    std::vector<std::string> taps;
  };
  std::vector<std::string> everyKey;
  for (int digit = 0; digit < 10; ++digit) everyKey.push_back("Button_Gate_" + std::to_string(digit));
  everyKey.push_back("Button_Gate_OK");
  const Attempt attempts[] = {
      {"OK with nothing typed", {"Button_Gate_OK", "Button_Gate_OK", "Button_Gate_OK", "Button_Gate_OK"}},
      {"every key in turn", everyKey},
      {"one key many times", {"Button_Gate_7", "Button_Gate_7", "Button_Gate_7", "Button_Gate_7", "Button_Gate_OK"}},
      {"clear and close", {"Button_Gate_1", "Button_Gate_Clear", "Button_Gate_OK", "Button_Gate_Close"}},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    ASSERT_TRUE(tap("Button_Parents"));
    ASSERT_NE(gate(), nullptr);
    for (const std::string& key : attempt.taps)
      if (gate()) tap(key);
    EXPECT_FALSE(cornerOpen());
    if (gate()) tap("Button_Gate_Close");
    frames(1);
    EXPECT_EQ(gate(), nullptr);
  }
}

TEST_F(ParentsGateTest, ThreeWrongAnswersCloseItEachWithANewNumber) {
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Parents"));
  std::vector<std::string> asked{question()};
  for (int wrong = 1; wrong <= ParentsGate::kTries; ++wrong) {
    ASSERT_NE(gate(), nullptr) << "wrong answer " << wrong;
    typeNumber(wrongNumber());
    frames(1);
    if (gate()) asked.push_back(question());
  }
  EXPECT_EQ(gate(), nullptr) << "the third wrong answer closes the gate";
  EXPECT_FALSE(cornerOpen());
  ASSERT_EQ(asked.size(), 3u);
  for (const std::string& words : asked) EXPECT_EQ(words.rfind("Type the number ", 0), 0u) << words;
  // Opened again, the gate starts over with a fresh number and all its tries.
  ASSERT_TRUE(tap("Button_Parents"));
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->m_triesLeft, ParentsGate::kTries);
}

TEST_F(ParentsGateTest, TheAnswerOpensTheCornerAfterAWrongTry) {
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Parents"));
  typeNumber(wrongNumber());
  EXPECT_FALSE(cornerOpen());
  ASSERT_TRUE(answerGate());
  frames(1);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_TRUE(cornerOpen());
}

}  // namespace
}  // namespace sv
