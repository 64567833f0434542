#include "parents/LanguagePage.h"

#include "parents/LanguageChoice.h"

namespace sv {

void LanguagePage::Click_Language(std::string tag) {
  // The page stays open when the choice could not be saved, showing the language still in use.
  if (!ChangeLanguage(tag)) {
    ShowPicked();
    return;
  }
  ShowPicked();
  if (m_onChanged) m_onChanged();
  object().remove();
}

void LanguagePage::Click_Close() { object().remove(); }

void LanguagePage::ShowPicked() {
  for (const Entry& entry : m_entries)
    if (Image* face = entry.face.get())
      face->color = entry.tag == LanguageInUse() ? m_pickedColor : m_unpickedColor;
}

}  // namespace sv
