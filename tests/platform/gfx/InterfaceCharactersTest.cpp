// Every catalogue stays within the characters the interface font holds for its language
// (src/platform/gfx/InterfaceCharacters.h): a letter outside them would draw as '?' on the web,
// where a language brings only its own letters. Catalogues without translations pass.
#include "platform/gfx/InterfaceCharacters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/gfx/TextLayout.h"

namespace sv::gfx {
namespace {

// The texts of a .po file's entries: msgid ("the English", which must stay within the base)
// or msgstr (the translation), with their continuation lines, unescaped.
std::string QuotedTexts(const std::string& po, bool translations) {
  std::string texts;
  bool inside = false;
  size_t at = 0;
  while (at < po.size()) {
    size_t end = po.find('\n', at);
    if (end == std::string::npos) end = po.size();
    const std::string line = po.substr(at, end - at);
    at = end + 1;
    if (line.rfind("msgstr", 0) == 0) inside = translations;
    else if (line.rfind("msgid", 0) == 0 || line.rfind("msgctxt", 0) == 0) inside = !translations && line.rfind("msgid", 0) == 0;
    else if (line.empty() || line[0] != '"') inside = false;  // comments and blank lines
    if (!inside) continue;
    const size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    for (size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close) {
        const char escaped = line[++i];
        texts += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
      } else {
        texts += line[i];
      }
    }
    texts += '\n';
  }
  return texts;
}

// The characters of `po` outside what `tag` may write, as "U+XXXX" each once; "no such
// language" when the font has no line for it.
std::string StrayCharacters(const std::string& tag, const std::string& po) {
  const LanguageCharacters* language = nullptr;
  for (const LanguageCharacters& entry : kLanguageCharacters)
    if (entry.tag == tag) language = &entry;
  if (!language) return "no such language";
  std::set<char32_t> base, allowed;
  for (char32_t c = 0x20; c <= 0x7e; ++c) base.insert(c);
  base.insert('\n');
  for (char32_t c : DecodeUtf8(kBaseSigns)) base.insert(c);
  allowed = base;
  for (char32_t c : DecodeUtf8(language->extra)) allowed.insert(c);
  std::set<char32_t> stray;
  for (char32_t c : DecodeUtf8(QuotedTexts(po, false)))
    if (!base.count(c)) stray.insert(c);
  for (char32_t c : DecodeUtf8(QuotedTexts(po, true)))
    if (!allowed.count(c)) stray.insert(c);
  std::string named;
  for (char32_t c : stray) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
    named += code;
  }
  return named;
}

TEST(InterfaceCharacters, AStrayLetterInACatalogueIsFoundAndTheLanguagesOwnPass) {
  struct Case {
    const char* tag;
    const char* po;
    const char* stray;
  };
  const Case cases[] = {
      {"pl", "msgid \"Well done!\"\nmsgstr \"Świetnie! Źle? Łatwo.\"\n", ""},
      {"pl", "msgid \"Well done!\"\nmsgstr \"Dobře\"\n", "U+0159 "},  // a Czech letter
      {"de", "msgid \"{1} coin\"\nmsgid_plural \"{1} coins\"\nmsgstr[0] \"{1} Münze\"\nmsgstr[1] \"\"\n\"{1} Münzen „groß“\"\n", ""},
      {"de", "msgid \"Play\"\nmsgstr \"\"\n\"Spielen ŝ\"\n", "U+015D "},  // on a continuation line
      {"fr", "#. TRANSLATORS: ł in a comment is no text\nmsgctxt \"a sign's name\"\nmsgid \"times\"\nmsgstr \"fois\"\n", ""},
      {"es", "msgid \"Play\"\nmsgstr \"¡Jugar! ñ\\n\\\"sí\\\"\"\n", ""},
      {"es", "msgid \"Caf\u00e9\"\nmsgstr \"\"\n", "U+00E9 "},  // the English source stays within the base
      {"en", "msgid \"Play\"\nmsgstr \"\"\n", ""},
      {"cs", "msgid \"Play\"\nmsgstr \"Hrát\"\n", "no such language"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrayCharacters(c.tag, c.po), c.stray) << c.tag << ": " << c.po;
}

TEST(InterfaceCharacters, EveryCatalogueStaysWithinItsLanguagesCharacters) {
  const std::filesystem::path folder = std::filesystem::path(SV_SOURCE_DIR) / "po";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;  // no catalogues yet
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".po") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string po{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The header entry (translator's name, dates) is not shown.
    if (const size_t header = po.find("msgid \"\"\nmsgstr \"\"\n"); header != std::string::npos)
      po.erase(header, po.find("\n\n", header) == std::string::npos ? std::string::npos : po.find("\n\n", header) - header);
    std::string tag = entry.path().stem().string();
    for (char& c : tag) c = c == '_' ? '-' : c;  // gettext's pt_BR is the game's pt-BR
    // The web page's own texts are drawn by the browser in its fonts, not by the interface's.
    for (size_t page; (page = po.find("msgctxt \"web page\"")) != std::string::npos;) {
      const size_t start = po.rfind("\n\n", page);
      const size_t end = po.find("\n\n", page);
      po.erase(start == std::string::npos ? 0 : start, end == std::string::npos ? std::string::npos : end - (start == std::string::npos ? 0 : start));
    }
    EXPECT_EQ(StrayCharacters(tag, po), "") << entry.path();
  }
}

}  // namespace
}  // namespace sv::gfx
