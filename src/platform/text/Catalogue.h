// One language's compiled catalogue (tools/compile_texts.py writes it from po/<language>.po at
// build time), read from its bytes and checked before use.
//
// The table, little-endian:
//   "SVTX", u16 format (1), u16 plural forms, u32 rule bytes, u32 entries, u32 text bytes,
//   the plural rule (C expression, e.g. "(n != 1)"),
//   entries sorted by key: u64 key, u32 offset, u32 length (into the texts),
//   the texts: each entry's forms, '\0' between forms.
// An entry's key is TextKey(context, english): the English the code asks with (a plural's
// singular), after its context and a 0x04, as gettext joins them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/PluralRule.h"

namespace sv {

// 64-bit FNV-1a of `context` 0x04 `english` (just `english` without a context).
uint64_t TextKey(std::string_view context, std::string_view english);

class Catalogue {
 public:
  // Nothing for bytes that are not a whole, consistent table; the reason in `error`.
  static std::optional<Catalogue> Parse(std::string bytes, std::string* error = nullptr);

  // The translation of the entry `key` in the form `count` needs, or nothing when the catalogue
  // lacks the entry (or the form).
  std::optional<std::string_view> find(uint64_t key) const;
  std::optional<std::string_view> find(uint64_t key, int64_t count) const;
  size_t size() const { return m_entries.size(); }

 private:
  std::optional<std::string_view> findForm(uint64_t key, uint64_t form) const;

  struct Entry {
    uint64_t key;
    uint32_t offset, length;
  };
  std::string m_bytes;
  std::vector<Entry> m_entries;
  size_t m_textsAt = 0;
  uint32_t m_forms = 2;
  PluralRule m_rule;
};

// Makes `bytes` (a compiled table) the catalogue of language `tag`, as UseLanguage does once it
// has the file. False, with a log line naming `tag`, for a damaged table: the texts stay as they
// were. Tests use it to load a fixture.
bool UseCatalogue(std::string_view tag, std::string bytes);

}  // namespace sv
