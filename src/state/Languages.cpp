#include "state/Languages.h"

namespace sv {

const Language* FindLanguage(std::string_view tag) {
  for (const Language& language : Languages())
    if (language.tag == tag) return &language;
  return nullptr;
}

std::vector<std::string> LanguageTags() {
  std::vector<std::string> tags;
  for (const Language& language : Languages()) tags.emplace_back(language.tag);
  return tags;
}

}  // namespace sv
