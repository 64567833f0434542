#include "platform/services/ObservedPreferenceStore.h"

#include <cstdio>   // Required for: snprintf
#include <utility>  // Required for: std::move

namespace sv {
namespace {

constexpr std::size_t kLongestShownText = 200;

}  // namespace

ObservedPreferenceStore::ObservedPreferenceStore(std::unique_ptr<PreferenceStore> inner, Observer observer,
                                                 std::function<void()> afterWrite)
    : m_inner(std::move(inner)), m_observer(std::move(observer)), m_afterWrite(std::move(afterWrite)) {}

WriteOutcome ObservedPreferenceStore::writeInt(std::string_view key, int32_t value) {
  return tell(m_inner->writeInt(key, value), {PreferenceEntry{std::string(key), PreferenceKind::Int, value, {}}});
}

WriteOutcome ObservedPreferenceStore::writeString(std::string_view key, std::string_view value) {
  return tell(m_inner->writeString(key, value),
              {PreferenceEntry{std::string(key), PreferenceKind::String, 0, std::string(value)}});
}

WriteOutcome ObservedPreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  return tell(m_inner->writeAll(unit), unit);
}

WriteOutcome ObservedPreferenceStore::tell(WriteOutcome outcome, const std::vector<PreferenceEntry>& written) {
  if (!m_observer || outcome != WriteOutcome::Kept) return outcome;
  for (const PreferenceEntry& entry : written) m_observer(entry);
  if (m_afterWrite) m_afterWrite();
  return outcome;
}

std::string SavedLine(const PreferenceEntry& written) {
  std::string line = "saved " + written.key + " ";
  if (written.kind == PreferenceKind::Int) return line + std::to_string(written.intValue);
  line += '"';
  const std::string_view text = written.stringValue;
  // The limit counts bytes before escaping, so 200 quotes come out as 400 characters.
  for (char c : text.substr(0, kLongestShownText)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      line += escaped;
    } else {
      line += c;
    }
  }
  line += '"';
  // The dots stand outside the closing quote, so they can't be taken for part of the value.
  if (text.size() > kLongestShownText) line += "...";
  return line;
}

}  // namespace sv
