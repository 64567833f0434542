#include "platform/text/Catalogue.h"

#include <algorithm>
#include <cstring>

namespace sv {
namespace {

constexpr char kMagic[4] = {'S', 'V', 'T', 'X'};
constexpr uint16_t kFormat = 1;
constexpr size_t kHeaderBytes = 4 + 2 + 2 + 4 + 4 + 4;
constexpr size_t kEntryBytes = 8 + 4 + 4;
constexpr uint32_t kMostForms = 6;  // Arabic's six is the most any language has

uint64_t ReadLittle(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

}  // namespace

uint64_t TextKey(std::string_view context, std::string_view english) {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&](std::string_view part) {
    for (char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ull;
    }
  };
  if (!context.empty()) {
    mix(context);
    mix(std::string_view("\x04", 1));
  }
  mix(english);
  return hash;
}

std::optional<Catalogue> Catalogue::Parse(std::string bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Catalogue> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::string_view view(bytes);
  if (view.size() < kHeaderBytes || std::memcmp(view.data(), kMagic, 4) != 0) return fail("not a texts table");
  if (ReadLittle(view, 4, 2) != kFormat) return fail("format " + std::to_string(ReadLittle(view, 4, 2)) + ", not 1");
  const uint64_t forms = ReadLittle(view, 6, 2), ruleBytes = ReadLittle(view, 8, 4),
                 entries = ReadLittle(view, 12, 4), textBytes = ReadLittle(view, 16, 4);
  if (forms < 1 || forms > kMostForms) return fail(std::to_string(forms) + " plural forms");
  // Every size was read from 32 bits, so the sum cannot wrap in 64.
  const uint64_t expected = kHeaderBytes + ruleBytes + entries * kEntryBytes + textBytes;
  if (view.size() != expected)
    return fail(std::to_string(view.size()) + " bytes where the header says " + std::to_string(expected));

  Catalogue catalogue;
  std::string why;
  const auto rule = PluralRule::Parse(view.substr(kHeaderBytes, ruleBytes), &why);
  if (!rule) return fail("its plural rule is unreadable: " + why);
  catalogue.m_rule = *rule;
  catalogue.m_forms = static_cast<uint32_t>(forms);
  catalogue.m_textsAt = kHeaderBytes + ruleBytes + entries * kEntryBytes;
  catalogue.m_entries.reserve(entries);
  for (uint64_t i = 0; i < entries; ++i) {
    const size_t at = kHeaderBytes + ruleBytes + i * kEntryBytes;
    const Entry entry{ReadLittle(view, at, 8), static_cast<uint32_t>(ReadLittle(view, at + 8, 4)),
                      static_cast<uint32_t>(ReadLittle(view, at + 12, 4))};
    if (uint64_t{entry.offset} + entry.length > textBytes)
      return fail("entry " + std::to_string(i) + " lies outside the texts");
    if (!catalogue.m_entries.empty() && catalogue.m_entries.back().key >= entry.key)
      return fail("its entries are out of order at " + std::to_string(i));
    catalogue.m_entries.push_back(entry);
  }
  catalogue.m_bytes = std::move(bytes);
  return catalogue;
}

std::optional<std::string_view> Catalogue::find(uint64_t key) const { return findForm(key, 0); }

std::optional<std::string_view> Catalogue::find(uint64_t key, int64_t count) const {
  // A debt of three coins reads as three coins do.
  const uint64_t size = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  return findForm(key, m_rule.formFor(size));
}

std::optional<std::string_view> Catalogue::findForm(uint64_t key, uint64_t form) const {
  const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                      [](const Entry& entry, uint64_t wanted) { return entry.key < wanted; });
  if (found == m_entries.end() || found->key != key || form >= m_forms) return std::nullopt;
  std::string_view forms = std::string_view(m_bytes).substr(m_textsAt + found->offset, found->length);
  for (; form > 0; --form) {
    const size_t end = forms.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    forms.remove_prefix(end + 1);
  }
  const std::string_view text = forms.substr(0, forms.find('\0'));
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace sv
