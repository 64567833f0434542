#include "platform/text/Translations.h"

#include <algorithm>
#include <memory>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/services/AssetFiles.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Catalogue.h"

// The languages the build compiled a catalogue for (po/LINGUAS), as language tags, set by the
// build: "es,fr,de,pt-BR,pl".
#ifndef SV_TEXT_LANGUAGES
#define SV_TEXT_LANGUAGES ""
#endif

namespace sv {
namespace {

struct Texts {
  std::string language = "en";
  std::optional<Catalogue> catalogue;  // nothing for English
  std::string wanted = "en";           // the language asked for last; a late file of another is dropped
  uint32_t version = 0;
  TextTransform transform = nullptr;
};

Texts& Current() {
  static Texts texts;
  return texts;
}

std::string Shown(std::string_view text) {
  const Texts& texts = Current();
  return texts.transform ? texts.transform(text) : std::string(text);
}

std::string Looked(std::optional<std::string_view> found, std::string_view english) {
  return Shown(found ? *found : english);
}

const Catalogue* InUse() {
  const Texts& texts = Current();
  return texts.catalogue ? &*texts.catalogue : nullptr;
}

bool Offered(std::string_view tag) {
  const std::vector<std::string> languages = AvailableLanguages();
  return std::find(languages.begin(), languages.end(), tag) != languages.end();
}

LettersFetch& LettersFetcher() {
  static LettersFetch fetch;
  return fetch;
}

}  // namespace

void TransformTextsForTests(TextTransform transform) {
  Texts& texts = Current();
  if (texts.transform == transform) return;
  texts.transform = transform;
  ++texts.version;
}

std::string Tr(std::string_view english) {
  const Catalogue* catalogue = InUse();
  return Looked(catalogue ? catalogue->find(TextKey({}, english)) : std::nullopt, english);
}

std::string TrC(std::string_view context, std::string_view english) {
  const Catalogue* catalogue = InUse();
  return Looked(catalogue ? catalogue->find(TextKey(context, english)) : std::nullopt, english);
}

std::string TrN(std::string_view singular, std::string_view plural, int64_t count) {
  return TrCN({}, singular, plural, count);
}

std::string TrCN(std::string_view context, std::string_view singular, std::string_view plural, int64_t count) {
  const Catalogue* catalogue = InUse();
  const std::string_view english = count == 1 ? singular : plural;
  return Looked(catalogue ? catalogue->find(TextKey(context, singular), count) : std::nullopt, english);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '{') {
      const size_t close = text.find('}', at);
      if (close != std::string_view::npos && close > at + 1 && close - at <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t i = at + 1; i < close; ++i) {
          if (text[i] < '0' || text[i] > '9') digits = false;
          else index = index * 10 + static_cast<size_t>(text[i] - '0');
        }
        if (digits && index >= 1 && index <= values.size()) {
          filled += *(values.begin() + (index - 1));
          at = close;
          continue;
        }
      }
    }
    filled += text[at];
  }
  return filled;
}

// --- which language ---

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> languages{"en"};
  const std::string_view built = SV_TEXT_LANGUAGES;
  size_t at = 0;
  while (at < built.size()) {
    const size_t comma = std::min(built.find(',', at), built.size());
    if (comma > at) languages.emplace_back(built.substr(at, comma - at));
    at = comma + 1;
  }
  return languages;
}

bool UseCatalogue(std::string_view tag, std::string bytes) {
  std::string why;
  std::optional<Catalogue> catalogue = Catalogue::Parse(std::move(bytes), &why);
  if (!catalogue) {
    DebugLog::Warn("texts: the catalogue of \"" + std::string(tag) + "\" is damaged (" + why +
                   "); the texts stay in \"" + Current().language + "\"");
    return false;
  }
  Texts& texts = Current();
  texts.catalogue = std::move(catalogue);
  texts.language = std::string(tag);
  texts.wanted = texts.language;
  ++texts.version;
  return true;
}

bool UseLanguage(std::string_view tag) {
  Texts& texts = Current();
  if (tag == "en") {
    texts.wanted = "en";
    if (texts.language != "en" || texts.catalogue) {
      texts.catalogue.reset();
      texts.language = "en";
      ++texts.version;
    }
    return true;
  }
  if (!Offered(tag)) {
    DebugLog::Warn("texts: no catalogue for the language \"" + std::string(tag) + "\"; the texts stay in \"" +
                   texts.language + "\"");
    return false;
  }
  if (tag == texts.language && texts.catalogue) {
    texts.wanted = texts.language;
    return true;
  }
  texts.wanted = std::string(tag);
  const std::string language(tag);
  // The catalogue and the letters it needs arrive apart on the web, in either order: it is
  // applied once both are in, so that no frame draws the new texts in '?' boxes.
  struct Arrival {
    std::optional<std::string> bytes;  // the catalogue, until it is applied
    bool letters = false;
    bool refused = false;
  };
  auto arrival = std::make_shared<Arrival>();
  auto applyOnceBothAreIn = [language, arrival] {
    if (!arrival->bytes || !arrival->letters) return;
    std::string bytes = std::move(*arrival->bytes);
    arrival->bytes.reset();
    if (Current().wanted != language) return;  // another language was chosen meanwhile
    arrival->refused = !UseCatalogue(language, std::move(bytes));
    if (arrival->refused) Current().wanted = Current().language;
  };
  // Natively the file is read before FetchAssetFile returns, so a missing or damaged one is
  // known at once; on the web it arrives later and is applied then.
  FetchAssetFile("lang/" + language + ".texts", [language, arrival, applyOnceBothAreIn](
                                                    std::optional<std::string> bytes, const std::string& problem) {
    if (Current().wanted != language) return;  // another language was chosen meanwhile
    if (!bytes) {
      DebugLog::Warn("texts: the catalogue of \"" + language + "\" is missing: " + problem + "; the texts stay in \"" +
                     Current().language + "\"");
      arrival->refused = true;
      Current().wanted = Current().language;
      return;
    }
    arrival->bytes = std::move(bytes);
    applyOnceBothAreIn();
  });
  if (LettersFetcher()) {
    LettersFetcher()(language, [arrival, applyOnceBothAreIn] {
      arrival->letters = true;
      applyOnceBothAreIn();
    });
  } else {
    arrival->letters = true;
    applyOnceBothAreIn();
  }
  return !arrival->refused;
}

void FetchLettersWith(LettersFetch fetch) { LettersFetcher() = std::move(fetch); }

std::string CurrentLanguage() { return Current().language; }

uint32_t TextsVersion() { return Current().version; }

// --- picking from the system's preferences ---

namespace {

struct Tag {
  std::string language, region;  // lower-case language, upper-case region ("" without one)
};

// "pl_PL.UTF-8", "de_AT@euro", "pt-BR", "zh-Hant-TW" -> {"pl","PL"}, {"de","AT"}, {"pt","BR"},
// {"zh","TW"}; nothing for "C", "POSIX" and empty names.
std::optional<Tag> ReadTag(std::string_view name) {
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  Tag tag;
  size_t at = 0;
  bool first = true;
  while (at <= name.size()) {
    const size_t end = std::min(name.find_first_of("-_", at), name.size());
    const std::string_view part = name.substr(at, end - at);
    if (first) {
      if (part.size() < 2 || part.size() > 3) return std::nullopt;
      for (char c : part) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        tag.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      first = false;
    } else if (tag.region.empty() &&
               ((part.size() == 2 && std::all_of(part.begin(), part.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) ||
                (part.size() == 3 && std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })))) {
      for (char c : part) tag.region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    at = end + 1;
  }
  return tag;
}

}  // namespace

std::string PickLanguage(const std::vector<std::string>& preferences, const std::vector<std::string>& offered,
                         std::string_view fallback) {
  std::vector<std::pair<Tag, const std::string*>> offers;
  for (const std::string& name : offered)
    if (auto tag = ReadTag(name)) offers.emplace_back(*tag, &name);
  for (const std::string& preference : preferences) {
    const auto wanted = ReadTag(preference);
    if (!wanted) continue;
    // The region asked for, else the language alone, else the language in another region.
    const std::string* sameLanguage = nullptr;
    const std::string* plain = nullptr;
    for (const auto& [tag, name] : offers) {
      if (tag.language != wanted->language) continue;
      if (!wanted->region.empty() && tag.region == wanted->region) return *name;
      if (tag.region.empty() && !plain) plain = name;
      if (!sameLanguage) sameLanguage = name;
    }
    if (plain) return *plain;
    if (sameLanguage) return *sameLanguage;
  }
  return std::string(fallback);
}

}  // namespace sv
