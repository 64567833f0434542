// Which language the game speaks: the system's at the first start, a parent's choice in the
// corner, the school signs each language brings, and the --language option's session.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "maths/QuestionText.h"
#include "maths/SeeHow.h"
#include "maths/SpokenQuestion.h"
#include "menus/MenuFixture.h"
#include "parents/LanguageChoice.h"
#include "parents/LanguagePage.h"
#include "parents/ParentsCorner.h"
#include "platform/app/AppOptions.h"
#include "platform/gfx/InterfaceFont.h"
#include "platform/gfx/TextLayout.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/text/SystemLanguages.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/GameData.h"
#include "state/Languages.h"
#include "state/ParentSettings.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

constexpr const char* kDivide = "\xC3\xB7";
constexpr const char* kTimes = "\xC3\x97";
constexpr const char* kDot = "\xC2\xB7";

TEST(SystemLanguages, ThePosixVariablesDecideInTheirOrderAndCMeansNone) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> preferences;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "pt_BR.UTF-8"}}, {"pt_BR.UTF-8"}},
      {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"pl_PL.UTF-8"}},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"fr_FR.UTF-8"}},
      // GNU's list comes first, gaps and all.
      {{{"LANGUAGE", "de:fr"}, {"LANG", "en_GB.UTF-8"}}, {"de", "fr", "en_GB.UTF-8"}},
      {{{"LANGUAGE", "::es::"}, {"LANG", "es_ES.UTF-8"}}, {"es", "es_ES.UTF-8"}},
      // "C" asks for no translation, whatever the list says; LC_ALL's "C" hides a LANG below it.
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, {}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "pl_PL.UTF-8"}}, {}},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, {}},
      // LANGUAGE alone, without a locale, is ignored, as gettext does.
      {{{"LANGUAGE", "de"}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = PosixLanguagePreferences([&](std::string_view name) {
      const auto found = c.environment.find(std::string(name));
      return found == c.environment.end() ? std::string() : found->second;
    });
    std::string environment;
    for (const auto& [name, value] : c.environment) environment += name + "=" + value + " ";
    EXPECT_EQ(got, c.preferences) << environment;
  }
}

TEST(LanguageTable, EveryLanguageHasItsNameAndSigns) {
  EXPECT_EQ(LanguageTags(), (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR", "pl"}));
  for (const Language& language : Languages()) {
    SCOPED_TRACE(std::string(language.tag));
    EXPECT_FALSE(language.ownName.empty());
    EXPECT_GE(language.signs, 0);
    EXPECT_LT(language.signs, kSignsChoices);
    EXPECT_EQ(FindLanguage(language.tag), &language);
  }
  EXPECT_EQ(FindLanguage("pt"), nullptr);
  EXPECT_EQ(FindLanguage(""), nullptr);
}

// The picker shows every language's own name, whichever language's letters the font holds: the
// atlas always has theirs (and so does the web's cut of the font, which takes the same ones).
TEST(LanguageTable, EveryOwnNameAndTheDotDrawFromTheInterfaceFont) {
  gfx::InterfaceFont font;
  ASSERT_TRUE(font.load(gfx::InterfaceFont::FindFontFile())) << "no interface font (scripts/deps.sh)";
  for (const Language& language : Languages())
    for (char32_t c : gfx::DecodeUtf8(language.ownName))
      EXPECT_NE(font.glyph(c), nullptr) << language.ownName << " lacks U+" << std::hex << static_cast<uint32_t>(c);
  EXPECT_NE(font.glyph(U'\u00b7'), nullptr);
}

class LanguageStart : public testing::GameTest {
 protected:
  // Whether the texts' matching of system names is in (it is what maps "de_DE.UTF-8" to "de").
  static bool SystemNamesMatched() { return PickLanguage({"de_DE.UTF-8"}, LanguageTags()) == "de"; }
};

// The first start's choice: what is saved decides; nothing or something damaged saved, the
// system's language (else English) is taken and saved with its signs, unless signs were saved.
TEST_F(LanguageStart, TheSavedLanguageElseTheSystemsIsTakenAndSavedWithItsSigns) {
  struct Case {
    const char* what;
    std::optional<std::string> saved;   // m_setting_Language before the start
    std::optional<int32_t> savedSigns;  // m_setting_Signs before the start
    std::vector<std::string> system;
    std::string taken;
    int32_t signsAfter;  // -1: still absent
    bool logged;
  };
  const Case cases[] = {
      {"a first start in German", std::nullopt, std::nullopt, {"de_DE.UTF-8"}, "de", kSignsColonDot, false},
      {"a first start in Polish", std::nullopt, std::nullopt, {"pl_PL.UTF-8"}, "pl", kSignsColonDot, false},
      {"a first start in Brazil", std::nullopt, std::nullopt, {"pt_BR.UTF-8"}, "pt-BR", kSignsDivideTimes, false},
      {"a first start with no language", std::nullopt, std::nullopt, {}, "en", kSignsDivideTimes, false},
      {"a first start in a language the game lacks", std::nullopt, std::nullopt, {"ja_JP.UTF-8"}, "en",
       kSignsDivideTimes, false},
      {"a saved language, the system's another", "pl", kSignsColonTimes, {"de_DE.UTF-8"}, "pl", kSignsColonTimes,
       false},
      {"a saved language, no signs saved", "fr", std::nullopt, {"de_DE.UTF-8"}, "fr", -1, false},
      {"a damaged language", "klingon", std::nullopt, {"de_DE.UTF-8"}, "de", kSignsColonDot, true},
      {"an empty language", "", std::nullopt, {}, "en", kSignsDivideTimes, true},
      // A save from before languages: the parent's signs stay.
      {"a save from before, signs chosen", std::nullopt, kSignsColonTimes, {"de_DE.UTF-8"}, "de", kSignsColonTimes,
       false},
  };
  const bool matched = SystemNamesMatched();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows that need "de_DE.UTF-8" matched to "de" wait for the texts' matching of system names.
    if (!matched && c.taken != "en" && !(c.saved && FindLanguage(*c.saved))) continue;
    Preferences::Use(nullptr);
    Preferences::SetInt("m_now_Money", 120);
    if (c.saved) Preferences::SetString(settingkeys::kLanguage, *c.saved);
    if (c.savedSigns) Preferences::SetInt(settingkeys::kSigns, *c.savedSigns);
    DebugLog::Capture log;
    EXPECT_EQ(StartLanguage(c.system), c.taken);
    EXPECT_EQ(LanguageInUse(), c.taken);
    EXPECT_EQ(Preferences::GetString(settingkeys::kLanguage), c.taken);
    EXPECT_EQ(Preferences::HasKey(settingkeys::kSigns) ? Preferences::GetInt(settingkeys::kSigns) : -1, c.signsAfter);
    EXPECT_EQ(log.count(settingkeys::kLanguage), c.logged ? 1u : 0u) << log.text();
    // The progress loads the same language afterwards, and nothing else was touched.
    GameData::Load();
    EXPECT_EQ(GameData::m_setting_Language, c.taken);
    EXPECT_EQ(GameData::m_money, 120);
  }
}

TEST_F(LanguageStart, TheOptionPlaysOneSessionInALanguageWithoutSavingIt) {
  Preferences::SetString(settingkeys::kLanguage, "pl");
  EXPECT_EQ(StartLanguage({"de_DE.UTF-8"}, "fr"), "fr");
  EXPECT_EQ(LanguageInUse(), "fr");
  EXPECT_EQ(Preferences::GetString(settingkeys::kLanguage), "pl");
  EXPECT_FALSE(Preferences::HasKey(settingkeys::kSigns));
  DebugLog::Capture log;
  EXPECT_EQ(StartLanguage({}, "xx"), "pl");
  EXPECT_EQ(log.count("--language"), 1u) << log.text();

  const char* argv[] = {"sumville", "--language", "de", "--frames", "2"};
  const ParsedAppOptions parsed = ParseAppOptions(5, argv);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.language, "de");
  const char* missing[] = {"sumville", "--language"};
  EXPECT_NE(ParseAppOptions(2, missing).error, "");
}

// A load meets a language the game does not ship (an edited save, a newer build's language):
// none, with a line; Start again keeps the language and its signs, as it keeps every setting.
TEST_F(LanguageStart, ALoadReadsAnUnknownLanguageAsNoneAndStartAgainKeepsIt) {
  Preferences::SetString(settingkeys::kLanguage, "tlh");
  DebugLog::Capture log;
  GameData::Load();
  EXPECT_EQ(GameData::m_setting_Language, "");
  EXPECT_EQ(log.count(settingkeys::kLanguage), 1u) << log.text();

  ASSERT_TRUE(ChangeLanguage("de"));
  ASSERT_TRUE(SaveSetting(settingkeys::kSigns, kSignsColonTimes));
  ASSERT_TRUE(GameData::StartAgain());
  EXPECT_EQ(GameData::m_setting_Language, "de");
  EXPECT_EQ(Preferences::GetString(settingkeys::kLanguage), "de");
  EXPECT_EQ(GameData::m_signsSetting, kSignsColonTimes);
}

// Each language brings its schools' signs; a parent's later choice stays until the language
// changes again, across loads and starts.
TEST_F(LanguageStart, EachLanguageBringsItsSignsAndAParentsLaterChoiceStays) {
  const std::pair<std::string, int32_t> schools[] = {{"en", kSignsDivideTimes}, {"es", kSignsColonTimes},
                                                  {"fr", kSignsColonTimes},  {"de", kSignsColonDot},
                                                  {"pt-BR", kSignsDivideTimes}, {"pl", kSignsColonDot}};
  for (const auto& [tag, signs] : schools) {
    SCOPED_TRACE(tag);
    ASSERT_TRUE(ChangeLanguage(tag));
    EXPECT_EQ(GameData::m_signsSetting, signs);
    EXPECT_EQ(Preferences::GetInt(settingkeys::kSigns, -1), signs);
    EXPECT_EQ(Preferences::GetString(settingkeys::kLanguage), tag);
    EXPECT_EQ(LanguageInUse(), tag);
  }
  ASSERT_TRUE(SaveSetting(settingkeys::kSigns, kSignsDivideTimes));  // in Polish, a parent wants ÷ and ×
  GameData::ResetToStartValues();
  EXPECT_EQ(StartLanguage({"de_DE.UTF-8"}), "pl");
  GameData::Load();
  EXPECT_EQ(GameData::m_signsSetting, kSignsDivideTimes);
  EXPECT_STREQ(DivisionSign(), kDivide);
  EXPECT_STREQ(TimesSign(), kTimes);

  DebugLog::Capture log;
  EXPECT_FALSE(ChangeLanguage("tlh"));
  EXPECT_EQ(GameData::m_setting_Language, "pl");
  EXPECT_EQ(log.count("tlh"), 1u) << log.text();
}

TEST_F(LanguageStart, ALanguageThatCannotBeSavedChangesNothing) {
  ASSERT_TRUE(ChangeLanguage("en"));
  auto refusing = std::make_unique<testing::RefusingStore>();
  testing::RefusingStore& store = *refusing;
  Preferences::Use(std::move(refusing));
  GameData::Load();
  store.refuse({testing::Refusal::Kind::Everything});
  EXPECT_FALSE(ChangeLanguage("pl"));
  EXPECT_EQ(GameData::m_setting_Language, "");
  EXPECT_EQ(GameData::m_signsSetting, kSignsDivideTimes);
  EXPECT_EQ(LanguageInUse(), "en");
}

TEST(SchoolSigns, TheSettingsSignsReachTheQuestionAndTheVoiceReadsTheDot) {
  struct Case {
    int32_t setting;
    const char* division;
    const char* times;
  };
  for (const Case& c : {Case{kSignsDivideTimes, kDivide, kTimes}, Case{kSignsColonTimes, ":", kTimes},
                        Case{kSignsColonDot, ":", kDot}}) {
    GameData::m_signsSetting = c.setting;
    EXPECT_STREQ(DivisionSign(), c.division) << c.setting;
    EXPECT_STREQ(TimesSign(), c.times) << c.setting;
  }
  GameData::ResetToStartValues();
  struct Shown {
    const char* generated;
    const char* shown;
  };
  const Shown shown[] = {{"6 * 7", "6 \xC2\xB7 7"},
                         {"45 : 5( 8+6)", "45 : 5 \xC2\xB7 (8 + 6)"},
                         {"(2+3)(4-1)", "(2 + 3) \xC2\xB7 (4 - 1)"},
                         {"56 / 8 - 3", "56 : 8 - 3"}};
  for (const Shown& s : shown) {
    EXPECT_EQ(ShownQuestionText(s.generated, ":", kDot), s.shown) << s.generated;
    // The voice reads the dot as times, the same words as for ×.
    EXPECT_EQ(SpokenQuestion(s.shown), SpokenQuestion(ShownQuestionText(s.generated, ":"))) << s.shown;
    EXPECT_FALSE(SpokenQuestion(s.shown).empty()) << s.shown;
  }
}

// "See how" writes its steps in the question's signs.
TEST(SchoolSigns, SeeHowsStepsUseTheTimesSignOfTheQuestion) {
  for (const char* question : {"7 - 3 * 2", "64 - 9(2 + 4)", "45 : 5( 8+6)"}) {
    const SeeHowPicture dotted = MakeSeeHow(question, ":", kDot);
    const SeeHowPicture crossed = MakeSeeHow(question, ":");
    ASSERT_EQ(dotted.steps.size(), crossed.steps.size()) << question;
    ASSERT_FALSE(dotted.steps.empty()) << question;
    EXPECT_EQ(dotted.answer, crossed.answer) << question;
    bool dotSeen = false;
    for (size_t i = 0; i < dotted.steps.size(); ++i) {
      const std::string both = dotted.steps[i].text + " " + dotted.steps[i].part;
      EXPECT_EQ(both.find(kTimes), std::string::npos) << question << ": " << both;
      dotSeen |= both.find(kDot) != std::string::npos;
      std::string back = both;
      for (size_t at = back.find(kDot); at != std::string::npos; at = back.find(kDot)) back.replace(at, 2, kTimes);
      EXPECT_EQ(back, crossed.steps[i].text + " " + crossed.steps[i].part) << question;
    }
    EXPECT_TRUE(dotSeen) << question;
  }
}

class LanguagePicker : public testing::MenuTest {
 protected:
  // The texts' language is the process's: the next test must not start in Polish.
  ~LanguagePicker() override { UseLanguage("en"); }
  Color face(const char* button) { return find(button)->get<Image>()->color; }
};

// A parent opens the languages from the corner's banner and taps Polski: the language is saved,
// its texts asked for, its signs set (the corner shows them), and the page closes on the corner.
TEST_F(LanguagePicker, TappingALanguageSavesItTakesItsSignsAndReturnsToTheCorner) {
  ASSERT_TRUE(ChangeLanguage("en"));
  openCorner();
  const ParentsCorner* before = find("Panel_ParentsCorner")->get<ParentsCorner>();
  EXPECT_EQ(face("Button_Signs_Divide"), palette::kGreen);
  ASSERT_TRUE(tap("Button_Language"));
  ASSERT_TRUE(active("Panel_Language"));
  for (const Language& language : Languages()) {
    const std::string button = "Button_Language_" + std::string(language.tag);
    ASSERT_TRUE(active(button)) << button;
    EXPECT_EQ(find(kit::LabelNameOf(button))->get<Label>()->text, language.ownName);
    const Color unpicked = find("Panel_Language")->get<LanguagePage>()->m_unpickedColor;
    EXPECT_EQ(face(button.c_str()), language.tag == "en" ? palette::kGreen : unpicked) << button;
  }
  ASSERT_TRUE(tap("Button_Language_pl"));
  frames(1);
  EXPECT_EQ(Preferences::GetString(settingkeys::kLanguage), "pl");
  EXPECT_EQ(LanguageInUse(), "pl");
  EXPECT_EQ(Preferences::GetInt(settingkeys::kSigns, -1), kSignsColonDot);
  EXPECT_FALSE(active("Panel_Language"));
  ASSERT_TRUE(active("Panel_ParentsCorner"));
  EXPECT_EQ(face("Button_Signs_ColonDot"), palette::kGreen);
  EXPECT_NE(face("Button_Signs_Divide"), palette::kGreen);
  // Once Polish texts are in use, the corner was built again in them.
  if (CurrentLanguage() == "pl") {
    EXPECT_NE(find("Panel_ParentsCorner")->get<ParentsCorner>(), before);
  }

  // The parent then picks ÷ and ×: kept, and the page shows Polski picked.
  ASSERT_TRUE(tap("Button_Signs_Divide"));
  EXPECT_EQ(Preferences::GetInt(settingkeys::kSigns, -1), kSignsDivideTimes);
  ASSERT_TRUE(tap("Button_Language"));
  EXPECT_EQ(face("Button_Language_pl"), palette::kGreen);
  ASSERT_TRUE(tap("Button_Language_Close"));
  EXPECT_FALSE(active("Panel_Language"));
  EXPECT_EQ(Preferences::GetInt(settingkeys::kSigns, -1), kSignsDivideTimes);
}

}  // namespace
}  // namespace sv
