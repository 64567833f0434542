#include "platform/gfx/LanguageLetters.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/gfx/InterfaceCharacters.h"
#include "platform/services/DebugLog.h"

namespace sv::gfx {
namespace {

bool NeedsNoFile(const std::string& tag) {
  for (const LanguageCharacters& language : kLanguageCharacters)
    if (language.tag == tag) return language.extra.empty();
  return false;
}

}  // namespace

LanguageLetters::LanguageLetters(Fetch fetch) : m_fetch(std::move(fetch)) {}

LettersFetch LanguageLetters::fetcher() {
  return [this](const std::string& tag, std::function<void()> done) { fetch(tag, std::move(done)); };
}

void LanguageLetters::fetch(const std::string& tag, std::function<void()> done) {
  const bool kept = std::any_of(m_files.begin(), m_files.end(), [&tag](const File& file) { return file.tag == tag; });
  if (kept || NeedsNoFile(tag)) {
    done();
    return;
  }
  // Asked again while the first fetch is out (a parent tapping back and forth): a second fetch
  // that waits too; the file is kept once.
  m_fetch("lang/" + tag + ".font", [this, tag, done = std::move(done)](std::optional<std::string> bytes,
                                                                        const std::string& problem) {
    const bool kept = std::any_of(m_files.begin(), m_files.end(), [&tag](const File& file) { return file.tag == tag; });
    if (!bytes) {
      DebugLog::Warn("letters: the font file of \"" + tag + "\" is missing: " + problem + "; its letters draw as '?'");
    } else if (!kept) {
      File file{tag, std::vector<unsigned char>(bytes->begin(), bytes->end())};
      // Bytes the font refuses (it logs why) are not kept to be refused again.
      if (!m_addToFont || m_addToFont(file.bytes)) m_files.push_back(std::move(file));
    }
    done();
  });
}

void LanguageLetters::addTo(AddToFont addToFont) {
  m_addToFont = std::move(addToFont);
  if (!m_addToFont) return;
  for (const File& file : m_files) m_addToFont(file.bytes);
}

std::vector<std::string> LanguageLetters::languages() const {
  std::vector<std::string> tags;
  for (const File& file : m_files) tags.push_back(file.tag);
  return tags;
}

}  // namespace sv::gfx
