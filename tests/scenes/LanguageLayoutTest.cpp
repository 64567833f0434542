// Every screen's texts in every language, at the size they are drawn after shrinking to fit,
// on the smallest phone held sideways (844 x 390), a big phone (2340 x 1080) and a laptop
// (1280 x 720): no text so squeezed that a child cannot read it. (Boxes do not depend on the
// texts: the layout tests of each screen check them.)
// The pseudo-language (longer than German or Polish, with their letters) always runs; each real
// language runs once its catalogue loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/InterfaceFont.h"
#include "platform/gfx/TextLayout.h"
#include "platform/text/Translations.h"
#include "scenes/AgeCardTemplate.h"
#include "scenes/BookTemplate.h"
#include "scenes/ChildrenTemplates.h"
#include "scenes/HudBuilder.h"
#include "scenes/ParentsTemplates.h"
#include "scenes/ResultPanelTemplate.h"
#include "scenes/SeeHowTemplate.h"
#include "scenes/StartMenuScene.h"
#include "menus/MenuFixture.h"
#include "support/PseudoLanguage.h"
#include "scenes/SceneIndices.h"

namespace sv {
namespace {

constexpr const char* kPseudo = "pseudo";
constexpr const char* kLanguages[] = {kPseudo, "en", "es", "fr", "de", "pt-BR", "pl"};

// The languages to lay out: the pseudo-language, and every real one whose catalogue is in use
// after asking for it (English always).
std::vector<std::string> LanguagesToCheck() {
  std::vector<std::string> languages;
  for (const char* tag : kLanguages) {
    if (tag == std::string(kPseudo) || (UseLanguage(tag) && CurrentLanguage() == tag)) languages.emplace_back(tag);
  }
  UseLanguage("en");
  return languages;
}

const gfx::InterfaceFont& GameFont() {
  static const gfx::InterfaceFont font = [] {
    gfx::InterfaceFont loaded;
    EXPECT_TRUE(loaded.load(gfx::InterfaceFont::FindFontFile())) << "no interface font (scripts/deps.sh)";
    return loaded;
  }();
  return font;
}

class LanguageLayout : public testing::MenuTest {
 protected:
  ~LanguageLayout() override {
    TransformTextsForTests(nullptr);
    UseLanguage("en");
  }

  // One line per label under `top` that shrinks below what a child reads on this screen. In the
  // pseudo-language a text that reached the label without the lookup is lengthened here.
  void checkTexts(SceneObject& top, bool pseudo, Vec2 screen, const std::string& where,
                  std::vector<std::string>& faults) {
    // 12 CSS pixels on the smallest phone, the same share of the height on the others.
    const float smallest = 12.0f * screen.y / 390.0f;
    const float scale = world.service<Interface>().scale();
    std::vector<Node*> open{&top.node()};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      for (Node* child : node->children()) open.push_back(child);
      SceneObject& object = node->object();
      Label* label = object.get<Label>();
      if (!label || label->text.empty() || !object.activeInHierarchy()) continue;
      const std::string text = pseudo ? testing::Lengthened(label->text) : label->text;
      const Box box = object.get<Rect>()->box();
      const float size = gfx::LayOutText(GameFont(), text, label->fontSize * scale, label->align, box).fontSize;
      if (size < smallest)
        faults.push_back(where + ": " + object.name() + " \"" + text + "\" shrinks to " + std::to_string(size) +
                         " px (" + std::to_string(smallest) + " at least)");
    }
  }
};

TEST_F(LanguageLayout, EveryScreensTextsStayReadableAndInPlaceInEveryLanguage) {
  for (const std::string& language : LanguagesToCheck()) {
    const bool pseudo = language == kPseudo;
    TransformTextsForTests(pseudo ? &testing::PseudoLanguage : nullptr);
    if (!pseudo) UseLanguage(language);
    for (Vec2 screen : {Vec2(844, 390), Vec2(2340, 1080), Vec2(1280, 720)}) {
      const std::string at = language + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                             std::to_string(static_cast<int>(screen.y));
      world.service<Interface>().setScreenSize(screen);
      std::vector<std::string> faults;
      world.loadSceneNow(kStartMenuBuildIndex);
      frames(1);
      checkTexts(*world.findObject("StartMenu"), pseudo, screen, at, faults);
      const Template panels[] = {SelectionPanelTemplate(), GiftPanelTemplate(),     EarnedPanelTemplate(),
                                 ParentsGateTemplate(),    ParentsCornerTemplate(), FamilyPanelTemplate(),
                                 ChildChooserTemplate(0.0f), AgeCardTemplate()};
      for (const Template& panel : panels) {
        SceneObject& opened = world.clone(panel);
        frames(1);
        checkTexts(opened, pseudo, screen, at, faults);
        opened.remove();
        frames(1);
      }
      world.loadSceneNow(kTownBuildIndex);
      frames(1);
      for (const Template& panel : {BookTemplate(), ResultPanelTemplate(), SeeHowScreenTemplate()}) {
        SceneObject& opened = world.clone(panel);
        frames(1);
        checkTexts(opened, pseudo, screen, at, faults);
        opened.remove();
        frames(1);
      }
      for (const char* shown : {"HUD", "HelpPanel"})
        if (SceneObject* object = world.findObject(shown)) checkTexts(*object, pseudo, screen, at, faults);
      for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
  }
}

// The pseudo-language is only useful if it is longer, keeps what code fills in and writes the
// letters the real languages need.
TEST(PseudoLanguage, LengthensEveryLineAndKeepsPlaceholdersAndBreaks) {
  struct Case {
    const char* english;
    const char* pseudo;
  };
  for (const Case& c : {Case{"Play", "Płąyßż"}, Case{"{1} coins", "{1} ćóińśßż"},
                        Case{"Well done!\nNext", "Węłł dóńę!ßżźć\nŃęxtßż"}, Case{"7 × 8", "7 × 8"}}) {
    EXPECT_EQ(testing::PseudoLanguage(c.english), c.pseudo) << c.english;
  }
  EXPECT_EQ(testing::Lengthened("42"), "42") << "numbers stay numbers";
  EXPECT_EQ(testing::Lengthened("Płąyßż"), "Płąyßż") << "a text already made stays";
}

}  // namespace
}  // namespace sv
