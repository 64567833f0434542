// A preference store that tells an observer about every write once the store underneath has
// taken it. The native app uses it for --log-writes (a line per saved value on stdout, which
// the kill tests compare with what the file holds after a crash); the soak player uses it to
// keep a ledger of every money change.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/PreferenceStore.h"

namespace sv {

class ObservedPreferenceStore final : public PreferenceStore {
 public:
  // Called after the inner store's write returned, with the key, kind and value written, and
  // only when the inner store kept it (WriteOutcome::Kept): a failed write is the store's to log.
  using Observer = std::function<void(const PreferenceEntry& written)>;

  // `afterWrite`, when given, runs once after the observer heard a whole write or unit (the
  // --log-writes printer flushes there, so that a unit's lines leave in one piece).
  ObservedPreferenceStore(std::unique_ptr<PreferenceStore> inner, Observer observer,
                          std::function<void()> afterWrite = {});

  std::optional<int32_t> readInt(std::string_view key) override { return m_inner->readInt(key); }
  std::optional<std::string> readString(std::string_view key) override { return m_inner->readString(key); }
  bool hasKey(std::string_view key) override { return m_inner->hasKey(key); }
  WriteOutcome writeInt(std::string_view key, int32_t value) override;
  WriteOutcome writeString(std::string_view key, std::string_view value) override;
  // The observer hears each entry of the unit, in order, after the whole unit was kept.
  WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) override;
  std::vector<PreferenceEntry> entries() override { return m_inner->entries(); }
  bool healthy() const override { return m_inner->healthy(); }
  std::string description() const override { return m_inner->description(); }
  SavingTrouble trouble() const override { return m_inner->trouble(); }

  PreferenceStore& inner() { return *m_inner; }

 private:
  // Tells the observer about what was written, when the inner store kept it; hands `outcome` on.
  WriteOutcome tell(WriteOutcome outcome, const std::vector<PreferenceEntry>& written);

  std::unique_ptr<PreferenceStore> m_inner;
  Observer m_observer;
  std::function<void()> m_afterWrite;
};

// The one line --log-writes prints for a write: `saved <key> <int>` or `saved <key> "<text>"`
// (quotes, backslashes and control characters escaped as in JSON; a text longer than 200 bytes
// is cut, with "..." after the closing quote, so a huge value never floods the log).
std::string SavedLine(const PreferenceEntry& written);

}  // namespace sv
