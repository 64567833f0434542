#include "scenes/LanguageTemplates.h"

#include <string>

#include "parents/LanguagePage.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/Languages.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

// Above the corner and its own pages.
constexpr int kLanguageLayer = 14;
constexpr float kNameWidth = 760.0f;
constexpr float kNameHeight = 200.0f;

}  // namespace

Template LanguagePageTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "Panel_Language", true, kLanguageLayer);
    LanguagePage& page = root.add<LanguagePage>();
    Image& card = kit::Face(world, "Card", &root.node(), Place{{0.5f, 0.5f}, {1800, 1020}}, palette::kPanel, 60);
    Node* c = &card.node();
    // TRANSLATORS: the title of the parents' page of languages, about 20 letters wide.
    kit::Text(world, "Text_Language_Title", c, At(40, 20, 1200, 140), Tr("Language"), 84, palette::kInk,
              TextAlign::Left);
    // TRANSLATORS: a button closing the page of languages, about 8 letters wide.
    Button& close = kit::MakeButton(world, "Button_Language_Close", c, At(1800 - 330, 20, 300, 140), Tr("Close"),
                                    palette::kRed, 60);
    kit::OnClick(close, page, &LanguagePage::Click_Close);
    // Two columns of three: each name as its own speakers write it, never translated, so a
    // parent finds their language whichever one the game speaks now.
    size_t i = 0;
    for (const Language& language : Languages()) {
      const float x = 100.0f + static_cast<float>(i % 2) * (kNameWidth + 80.0f);
      const float y = 210.0f + static_cast<float>(i / 2) * (kNameHeight + 50.0f);
      Button& button = kit::MakeButton(world, "Button_Language_" + std::string(language.tag), c,
                                       At(x, y, kNameWidth, kNameHeight), std::string(language.ownName), palette::kBlue, 80);
      kit::OnClick(button, page, &LanguagePage::Click_Language, std::string(language.tag));
      page.m_entries.push_back({std::string(language.tag), button.object().get<Image>()});
      ++i;
    }
    return root;
  });
}

}  // namespace sv
