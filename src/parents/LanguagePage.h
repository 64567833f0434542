// The corner's page of languages: a big button for each, showing its own name the way its
// speakers write it, the one in use picked. A tap takes that language (parents/LanguageChoice.h)
// with its school signs, and closes the page: the corner then comes back in the new language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace sv {

class LanguagePage : public Component {
 public:
  struct Entry {
    std::string tag;
    Ref<Image> face;  // recoloured when picked
  };

  // --- set by the template ---
  std::vector<Entry> m_entries;
  // --- set by whoever opens it, before its first frame: the corner's colours ---
  Color m_pickedColor;
  Color m_unpickedColor;
  std::function<void()> m_onChanged;  // after a language was taken

  void Click_Language(std::string tag);
  void Click_Close();
  void ShowPicked();

 protected:
  void onEnable() override { ShowPicked(); }
};

}  // namespace sv
