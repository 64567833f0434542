#include "parents/LanguageChoice.h"

#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/text/Translations.h"
#include "state/GameData.h"
#include "state/Languages.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {

std::string g_inUse(kFirstLanguage);
std::vector<std::string> g_system;

void Use(std::string_view tag) {
  g_inUse = std::string(tag);
  UseLanguage(tag);
}

}  // namespace

std::string StartLanguage(const std::vector<std::string>& system, std::string_view forced) {
  g_system = system;
  const std::string saved = Preferences::GetString(settingkeys::kLanguage);
  if (!forced.empty()) {
    if (FindLanguage(forced) && FindLanguage(saved)) {
      // A profile that has its language plays this session in the forced one, saving nothing.
      Use(forced);
      return g_inUse;
    }
    // A first start takes the forced language as the system's, with its school signs.
    if (FindLanguage(forced)) g_system = {std::string(forced)};
    else DebugLog::Warn("the game has no language \"" + std::string(forced.substr(0, 40)) + "\"; --language is ignored");
  }
  if (FindLanguage(saved)) {
    Use(saved);
    return g_inUse;
  }
  if (Preferences::HasKey(settingkeys::kLanguage))
    DebugLog::Warn("saved \"" + std::string(settingkeys::kLanguage) + "\" is \"" + saved.substr(0, 40) +
                   "\", not a language the game has; taking the system's");
  const std::string tag = PickLanguage(g_system, LanguageTags(), kFirstLanguage);
  const Language* language = FindLanguage(tag);
  if (language == nullptr) language = FindLanguage(kFirstLanguage);
  std::vector<PreferenceEntry> unit{{settingkeys::kLanguage, PreferenceKind::String, 0, std::string(language->tag)}};
  if (!Preferences::HasKey(settingkeys::kSigns))
    unit.push_back({settingkeys::kSigns, PreferenceKind::Int, language->signs, ""});
  // A store that refuses still plays this run in the language; the next start asks again.
  Preferences::SetAll(unit);
  Use(language->tag);
  return g_inUse;
}

bool ChangeLanguage(std::string_view tag) {
  const Language* language = FindLanguage(tag);
  if (language == nullptr) {
    DebugLog::Warn("the game has no language \"" + std::string(tag.substr(0, 40)) + "\"; nothing changed");
    return false;
  }
  if (!GameData::SetLanguage(std::string(language->tag), language->signs)) return false;
  Use(language->tag);
  return true;
}

std::string LanguageInUse() { return g_inUse; }

const std::vector<std::string>& SystemLanguagesAtStart() { return g_system; }

}  // namespace sv
