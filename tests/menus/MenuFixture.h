// The start menu as the game registers it (build index 0), with a small town in place of the
// game's at build index 1, under the name the Play button passes: the HUD, the fixture town, a
// character whose child i is the model of character i, and the first-visit help panel. The ads
// are scripted, so nothing loads unless a test says so.
#pragma once

#include <string>
#include <string_view>

#include "character/CharacterMovement.h"
#include "menus/UIStart.h"
#include "platform/services/ads/AdService.h"
#include "platform/services/ads/ScriptedAdProvider.h"
#include "scenes/GameScenes.h"
#include "scenes/HudBuilder.h"
#include "scenes/TownHelpPanel.h"
#include "support/FixtureTown.h"
#include "support/GameTest.h"

namespace sv::testing {

inline constexpr int kTownIndex = kTownBuildIndex;
inline constexpr const char* kTownName = kTownSceneName;

inline void BuildMenuTestTown(World& world) {
  BuildHud(world);
  GamePlay& town = BuildFixtureTown(world);
  Node& character = *town.m_character.get();
  for (int number = 0; number < 6; ++number)
    world.create("Model" + std::to_string(number), &character).setActive(false);
  character.object().add<CharacterMovement>();
  AddTownHelpPanel(world);
}

class MenuTest : public GameTest {
 protected:
  // realTown: keep the game's own town instead of the small one.
  explicit MenuTest(bool realTown = false)
      : scriptedAds(world.service<AdService>().install<ScriptedAdProvider>()) {
    RegisterGameScenes(world);
    if (!realTown) world.registerScene(kTownIndex, kTownName, BuildMenuTestTown);
  }

  // Opens the start menu as the game does at start-up, and runs its first frame.
  void openMenu() {
    world.loadSceneNow(kStartMenuBuildIndex);
    frames(1);
  }
  // Opens the menu and waits out the splash, so that its buttons can be tapped.
  void openMenuPastSplash() {
    openMenu();
    seconds(4.2f);
  }

  UIStart& menu() { return *world.findObject("StartMenu")->get<UIStart>(); }
  SceneObject* find(std::string_view name) { return world.findObject(name); }
  bool active(std::string_view name) {
    SceneObject* object = world.findObject(name);
    return object != nullptr && object->activeInHierarchy();
  }
  float bar() { return find("Slider_Loading")->get<Slider>()->value(); }

  // Through the gate into the parents' corner, as a grown-up goes.
  void openCorner() {
    openMenuPastSplash();
    ASSERT_TRUE(tap("Button_Parents"));
    ASSERT_TRUE(answerGate());
    frames(1);
    ASSERT_TRUE(active("Panel_ParentsCorner"));
  }
  // Answers the open parents' gate as a grown-up does: reads the factors' words off the
  // question, multiplies them and types the product's digits. False when no gate is open.
  bool answerGate() {
    SceneObject* question = find("Text_Gate_Question");
    if (question == nullptr || !question->activeInHierarchy()) return false;
    const int number = AnswerFromWords(question->get<Label>()->text);
    for (char digit : std::to_string(number)) tap(std::string("Button_Gate_") + digit);
    return tap("Button_Gate_OK");
  }
  // "What is forty-seven times thirty-eight?" -> 1786; 0 for any other text.
  static int AnswerFromWords(const std::string& question) {
    const std::string start = "What is ", middle = " times ";
    const size_t times = question.find(middle);
    if (question.rfind(start, 0) != 0 || times == std::string::npos || question.back() != '?') return 0;
    return NumberFromWords(question.substr(start.size(), times - start.size())) *
           NumberFromWords(question.substr(times + middle.size(), question.size() - times - middle.size() - 1));
  }
  // "forty-seven" -> 47, for the gate's two-digit numbers.
  static int NumberFromWords(const std::string& words) {
    static const char* const tens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static const char* const units[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    int number = 0;
    for (int i = 0; i < 8; ++i)
      if (words.rfind(tens[i], 0) == 0) number = 20 + 10 * i;
    const size_t dash = words.find('-');
    if (dash != std::string::npos)
      for (int i = 0; i < 9; ++i)
        if (words.substr(dash + 1) == units[i]) number += i + 1;
    return number;
  }

  ScriptedAdProvider& scriptedAds;
};

}  // namespace sv::testing
