// Every word the screens show or say comes through the text lookup, so that a child who reads
// another language never meets an English word left behind. The lookup is given a mark that it
// puts round every text it hands out; a label with a letter in it that lacks the mark was
// written in the code and never looked up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/ChildChooser.h"
#include "platform/text/Translations.h"
#include "scenes/AgeCardTemplate.h"
#include "scenes/BookTemplate.h"
#include "scenes/BuildMenuTemplate.h"
#include "scenes/CharacterLooks.h"
#include "scenes/ChildrenTemplates.h"
#include "scenes/HudBuilder.h"
#include "scenes/LightningMathTemplate.h"
#include "scenes/ParentsTemplates.h"
#include "scenes/ResultPanelTemplate.h"
#include "scenes/SavingNotice.h"
#include "scenes/SeeHowTemplate.h"
#include "scenes/StartMenuScene.h"
#include "scenes/TitlePopupTemplate.h"
#include "scenes/TownHelpPanel.h"
#include "scenes/TownMapTemplate.h"
#include "state/Family.h"
#include "support/GameTest.h"

namespace sv {
namespace {

std::string Marked(std::string_view text) { return "~" + std::string(text) + "~"; }

bool HasLetter(const std::string& text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// The labels the gate and the corner fill in themselves as they open (the sum, the report's
// lines, whose settings these are): their own code looks those up, and its tests see to them.
bool FilledByTheParentsPanels(const std::string& name) {
  for (const char* filled : {"Text_Gate_Tries", "Text_Gate_Question", "Text_TimeAndCoins", "Text_Operations",
                             "Text_GridNote", "Text_FactHistory", "Text_Week", "Text_Goal", "Text_Fluent",
                             "Text_Family"})
    if (name == filled) return true;
  return false;
}

// Names are no text to translate: the game's own, the heroes' and the children's.
bool IsAName(const std::string& text) {
  if (text == "Sumville") return true;
  for (const CharacterLook& look : kCharacterLooks)
    if (text == look.name) return true;
  for (const family::Child& child : family::Children())
    if (text == child.name) return true;
  return false;
}

class ScreenTexts : public testing::GameTest {
 protected:
  ScreenTexts() { TransformTextsForTests(&Marked); }
  ~ScreenTexts() override { TransformTextsForTests(nullptr); }

  // The texts under `root`, shown or hidden, that were never looked up.
  static std::vector<std::string> Unlooked(Node& root) {
    std::vector<std::string> found;
    std::vector<Node*> open{&root};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      for (Node* child : node->children()) open.push_back(child);
      const Label* label = node->object().get<Label>();
      if (!label || !HasLetter(label->text) || IsAName(label->text)) continue;
      if (FilledByTheParentsPanels(node->object().name())) continue;

      if (label->text.size() < 2 || label->text.front() != '~' || label->text.back() != '~')
        found.push_back(node->object().name() + ": \"" + label->text + "\"");
    }
    return found;
  }
};

TEST_F(ScreenTexts, EveryScreensTextsAreLookedUp) {
  ASSERT_TRUE(family::AddChild(1, 1, "Ana").has_value());
  const struct {
    const char* screen;
    std::function<SceneObject&(World&)> build;
  } screens[] = {
      {"the start menu", [](World& w) -> SceneObject& { BuildStartMenuScene(w); return *w.findObject("StartMenu"); }},
      {"the age card", [](World& w) -> SceneObject& { return w.clone(AgeCardTemplate()); }},
      {"the heroes", [](World& w) -> SceneObject& { return w.clone(SelectionPanelTemplate()); }},
      {"the gift", [](World& w) -> SceneObject& { return w.clone(GiftPanelTemplate()); }},
      {"the gift's coins", [](World& w) -> SceneObject& { return w.clone(EarnedPanelTemplate()); }},
      {"who is playing", [](World& w) -> SceneObject& { return w.clone(ChildChooserTemplate(0.0f)); }},
      {"the children", [](World& w) -> SceneObject& { return w.clone(FamilyPanelTemplate()); }},
      {"the gate", [](World& w) -> SceneObject& { return w.clone(ParentsGateTemplate()); }},
      {"the corner", [](World& w) -> SceneObject& { return w.clone(ParentsCornerTemplate()); }},
      {"the book", [](World& w) -> SceneObject& { return w.clone(BookTemplate()); }},
      {"lightning maths", [](World& w) -> SceneObject& { return w.clone(LightningMathTemplate()); }},
      {"the result", [](World& w) -> SceneObject& { return w.clone(ResultPanelTemplate()); }},
      {"see how", [](World& w) -> SceneObject& { return w.clone(SeeHowScreenTemplate()); }},
      {"the title popup", [](World& w) -> SceneObject& { return w.clone(TitlePopupTemplate()); }},
      {"the build menu", [](World& w) -> SceneObject& { return w.clone(BuildMenuTemplate()); }},
      {"the town map", [](World& w) -> SceneObject& { return w.clone(TownMapTemplate(Vec3(0.0f), 50.0f, {})); }},
      {"the town's interface and help",
       [](World& w) -> SceneObject& {
         SceneObject& hud = BuildHud(w);
         AddTownHelpPanel(w);
         w.findObject("HelpPanel")->node().setParent(&hud.node(), false);
         return hud;
       }},
  };
  for (const auto& screen : screens) {
    SceneObject& root = screen.build(world);
    for (const std::string& text : Unlooked(root.node())) ADD_FAILURE() << screen.screen << ": " << text;
    root.remove();
    frames(1);
  }
}

TEST_F(ScreenTexts, TheSavingNoticesAreLookedUp) {
  for (SavingTrouble trouble : {SavingTrouble::CannotSave, SavingTrouble::ProfileInUse, SavingTrouble::NewerVersion,
                                SavingTrouble::Refused}) {
    BuildSavingNotice(world, trouble);
    SceneObject* notice = world.findObject("SavingNotice");
    ASSERT_NE(notice, nullptr);
    for (const std::string& text : Unlooked(notice->node()))
      ADD_FAILURE() << "saving trouble " << static_cast<int>(trouble) << ": " << text;
    notice->remove();
    frames(1);
  }
}

// What the voice reads is looked up too: the question, then each child's name as a question of
// its own (a language may ask it as "¿Ana?").
TEST_F(ScreenTexts, WhoIsPlayingIsSpokenFromLookedUpTexts) {
  ASSERT_TRUE(family::AddChild(1, 1, "Ana").has_value());
  ASSERT_TRUE(family::AddChild(2, 2, "Ben").has_value());
  std::string expected = "~Who is playing?~";
  for (const family::Child& child : family::Children())  // in the row's order; a child without a name is not asked
    if (!child.name.empty()) expected += " ~" + child.name + "?~";
  ASSERT_NE(expected.find("Ana"), std::string::npos);
  ASSERT_NE(expected.find("Ben"), std::string::npos);
  SceneObject& row = world.clone(ChildChooserTemplate(0.0f));
  EXPECT_EQ(row.get<ChildChooser>()->m_spoken, expected);

  row.remove();
}

}  // namespace
}  // namespace sv
