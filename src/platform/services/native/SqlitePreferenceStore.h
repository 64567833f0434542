// The native preference store: one SQLite 3 file in the player's profile folder.
//
// Saved-data format (format 1; players' progress depends on it, so change it only together
// with code that reads the old one):
//   file     <profile folder>/progress.sqlite3, WAL journal (progress.sqlite3-wal and -shm lie
//            next to it while the game runs), PRAGMA application_id = 0x53554D56 ("SUMV"),
//            PRAGMA user_version = 1.
//   table    CREATE TABLE preferences (
//              key   TEXT PRIMARY KEY NOT NULL,
//              value NOT NULL CHECK (typeof(value) IN ('integer', 'text')))
//            one row per key. The value column has no declared type, so each value keeps its
//            own SQLite storage class, and that is its kind: an INTEGER is a number (int32), a
//            TEXT is a text (so the text "42" stays a text). Rows of any other type, or numbers
//            outside int32, are skipped with a warning and left in the file.
//
// Every write is its own committed transaction (synchronous = FULL) before the call returns,
// through a prepared statement with bound parameters; writeAll commits its unit in one. Reads
// come from an in-memory copy loaded at open, which takes a write only after its commit: a
// write that fails at run time (disk full, file deleted) is logged, is Refused, changes neither
// the file nor what reads back, and turns healthy() false until a later write lands.
//
// One running game per profile: Open takes an advisory lock (flock) on the profile folder for
// as long as the store lives, which the kernel drops when the process ends, however it ends.
// A second game on a held profile reads the saved progress and plays on it in memory
// (trouble() == ProfileInUse), touching no file.
//
// A save a newer build wrote (our application id with a user_version above 1) is never
// written, migrated or moved aside here: what can be read of it is played on in memory
// (trouble() == NewerVersion) and every file is left as it was. Keys of a format-1 save that
// this build has no use for stay in the file untouched: a write only ever replaces its own key.
//
// Open never crashes and never changes a file it could not read. Only a file that was read and
// found damaged (not a database, failing PRAGMA quick_check, another program's: our table
// missing while other tables exist, our table with other columns, another application id) is
// moved aside, with its -wal, -shm and -journal files, to
// progress.sqlite3.damaged-<UTC time, e.g. 20250131T235959Z>[-<n>] (so the set still opens in
// the sqlite3 tool), and a fresh store starts from defaults. A file of ours that holds anything
// else (triggers, views, indexes, other tables) is moved aside the same way, and its saved
// values are carried into the fresh file in one transaction: nothing of the file's own ever
// runs (triggers and views are off, and so is trusted_schema), and only text keys are read.
// Any failure to open, lock, map or write (a full disk, a read-only file or folder, missing
// permissions, a -wal or -shm that cannot be made or read) leaves every file as it was: the
// values that can be read are played on in memory (trouble() == CannotSave). When a damaged
// file cannot be moved, it is left untouched and memory serves from defaults. Each outcome is
// one log line. New files are private: the folder 0700, the save 0600, whatever the umask;
// every descriptor is close-on-exec.
#pragma once

#include <memory>
#include <string>

#include "platform/services/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sv {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "progress.sqlite3";

  // The store in `folder` (created with its parents if missing), or an unhealthy in-memory
  // store when none can be used. Never null; never throws.
  static std::unique_ptr<PreferenceStore> Open(const std::string& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<int32_t> readInt(std::string_view key) override { return cache_.readInt(key); }
  std::optional<std::string> readString(std::string_view key) override { return cache_.readString(key); }
  bool hasKey(std::string_view key) override { return cache_.hasKey(key); }
  WriteOutcome writeInt(std::string_view key, int32_t value) override;
  WriteOutcome writeString(std::string_view key, std::string_view value) override;
  // One transaction for the unit; when any row fails the whole unit is rolled back.
  WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) override;
  std::vector<PreferenceEntry> entries() override { return cache_.entries(); }
  bool healthy() const override { return failure_.empty(); }
  std::string description() const override;
  SavingTrouble trouble() const override { return failure_.empty() ? SavingTrouble::None : SavingTrouble::Refused; }

 private:
  struct Opened;
  static Opened TryOpen(const std::string& path);

  SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::string path, MemoryPreferenceStore cache);
  // Why the file can take no write at all (it was deleted or moved), or empty.
  std::string fileGone();
  // Binds one row and runs the upsert; SQLite's error, or empty.
  std::string upsert(const PreferenceEntry& entry);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  std::string path_;
  MemoryPreferenceStore cache_;
  // Why the most recent write was refused; empty once one lands (a refused write leaves
  // nothing behind that a later one would have to make up for).
  std::string failure_;
  int profileLock_ = -1;  // the folder's flock, held while the store lives
};

}  // namespace sv
