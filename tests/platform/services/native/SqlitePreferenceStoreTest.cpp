#include <gtest/gtest.h>
#include <signal.h>        // Required for: ignoring SIGXFSZ
#include <sys/resource.h>  // Required for: setrlimit (a full disk)

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "platform/services/DebugLog.h"
#include "platform/services/PreferenceStoreContract.h"
#include "platform/services/native/ServicesTestSupport.h"
#include "platform/services/native/SqlitePreferenceStore.h"
#include "platform/services/native/SqliteTestSupport.h"

namespace sv::test {
namespace {

namespace fs = std::filesystem;

std::string ProgressFile(const TempFolder& folder) { return folder / SqlitePreferenceStore::kFileName; }

class SqliteHarness : public StoreHarness {
 public:
  SqliteHarness() : store_(SqlitePreferenceStore::Open(folder_.path())) {
    EXPECT_TRUE(store_->healthy()) << store_->description();
  }
  ~SqliteHarness() override { EXPECT_TRUE(store_->healthy()) << "a write failed: " << store_->description(); }
  PreferenceStore& store() override { return *store_; }
  bool reopen() override {
    store_.reset();
    store_ = SqlitePreferenceStore::Open(folder_.path());
    EXPECT_TRUE(store_->healthy()) << store_->description();
    return true;
  }

 private:
  TempFolder folder_;
  std::unique_ptr<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, PreferenceStoreContract,
                         ::testing::Values(StoreBackend{"Sqlite", [] { return std::make_unique<SqliteHarness>(); }}),
                         BackendName);

TEST(SqliteStore, SavedFormatIsOneTypedRowPerKeyCommittedBeforeTheCallReturns) {
  TempFolder folder;
  auto store = SqlitePreferenceStore::Open(folder.path());
  store->writeInt("coins", 42);
  store->writeString("answer", "42");
  store->writeInt("coins", 43);
  store->writeString("name", "Anna");
  store->writeInt("name", -5);

  // A second connection sees only committed transactions: the store is still open here.
  const std::string file = ProgressFile(folder);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(RawRows(file, "SELECT key, typeof(value), value FROM preferences ORDER BY key"),
            (Rows{{"answer", "text", "42"}, {"coins", "integer", "43"}, {"name", "integer", "-5"}}));
  EXPECT_EQ(RawRows(file, "PRAGMA application_id"), Rows{{"1398099286"}});
  EXPECT_EQ(RawRows(file, "PRAGMA user_version"), Rows{{"1"}});
  EXPECT_EQ(RawRows(file, "PRAGMA journal_mode"), Rows{{"wal"}});
  EXPECT_EQ(RawRows(file, "SELECT name FROM pragma_table_info('preferences') ORDER BY cid"),
            (Rows{{"key"}, {"value"}}));
}

TEST(SqliteStore, OpenCreatesAMissingProfileFolderAndFallsBackWhenItCannot) {
  TempFolder folder;
  const std::string nested = folder / "a/b/sumville";
  {
    auto store = SqlitePreferenceStore::Open(nested);
    EXPECT_TRUE(store->healthy()) << store->description();
    store->writeInt("coins", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(nested + "/" + SqlitePreferenceStore::kFileName));

  WriteBytes(folder / "plain-file", "not a folder");
  DebugLog::Capture log;
  auto store = SqlitePreferenceStore::Open(folder / "plain-file/profile");
  EXPECT_FALSE(store->healthy());
  EXPECT_EQ(log.count("could not create the profile folder"), 1u) << log.text();
  store->writeInt("coins", 2);
  EXPECT_EQ(store->readInt("coins"), 2);
  EXPECT_EQ(ReadBytes(folder / "plain-file"), "not a folder");
}

// Fills a real store with enough rows to span several pages, then closes it.
void FillStore(const std::string& folder) {
  auto store = SqlitePreferenceStore::Open(folder);
  for (int i = 0; i < 400; ++i) {
    store->writeString("key" + std::to_string(i), std::string(64, static_cast<char>('a' + i % 26)));
  }
}

std::string RandomBytes(std::size_t size) {
  std::mt19937 bits(1234);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(bits() & 0xff);
  return bytes;
}

struct DamageCase {
  const char* name;
  const char* reason;  // part of the log line's explanation
  std::function<void(const std::string& folder, const std::string& file)> make;
  // A query the moved-aside file must still answer, proving no data was lost in the move.
  const char* asideQuery = nullptr;
  const char* asideAnswer = nullptr;
};

const DamageCase kDamageCases[] = {
    {"truncated", "malformed",
     [](const std::string& folder, const std::string& file) {
       FillStore(folder);
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"header cut short", "not a database",
     [](const std::string&, const std::string& file) {
       WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(40, '\x10'));
     }},
    {"random bytes", "not a database",
     [](const std::string&, const std::string& file) { WriteBytes(file, RandomBytes(8192)); }},
    {"page overwritten", "quick_check",
     [](const std::string& folder, const std::string& file) {
       FillStore(folder);
       std::string bytes = ReadBytes(file);
       // The middle of the table's pages: cells the b-tree points at turn to nonsense.
       for (std::size_t i = 3 * 4096 + 16; i < 3 * 4096 + 1200; ++i) bytes[i] = '\x7f';
       WriteBytes(file, bytes);
     }},
    {"another program's database", "another program",
     [](const std::string&, const std::string& file) {
       RawExec(file,
               "CREATE TABLE scores (player TEXT, points INTEGER);"
               "INSERT INTO scores VALUES ('ann', 10), ('bo', 20);");
     },
     "SELECT sum(points) FROM scores", "30"},
    {"another program's database, rows still in its -wal", "another program",
     [](const std::string&, const std::string& file) {
       RawExec(file,
               "PRAGMA journal_mode = WAL;"
               "CREATE TABLE scores (player TEXT, points INTEGER);"
               "INSERT INTO scores VALUES ('ann', 10), ('bo', 20);",
               /*keepWal=*/true);
     },
     "SELECT sum(points) FROM scores", "30"},
    // Nothing named like a table of ours may pass for an empty store: creating the table would
    // fail after the file had been switched to the WAL journal.
    {"a view where our table would go", "another program",
     [](const std::string&, const std::string& file) {
       RawExec(file, "CREATE VIEW preferences AS SELECT 'coins' AS key, 3 AS value;");
     },
     "SELECT value FROM preferences", "3"},
    {"our table with other columns", "columns (name, amount)",
     [](const std::string&, const std::string& file) {
       RawExec(file,
               "CREATE TABLE preferences (name TEXT, amount INTEGER);"
               "INSERT INTO preferences VALUES ('coins', 3);");
     },
     "SELECT amount FROM preferences", "3"},
    {"another application id", "application id 1234",
     [](const std::string&, const std::string& file) {
       RawExec(file,
               "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
               "INSERT INTO preferences VALUES ('coins', 3);"
               "PRAGMA application_id = 1234;");
     },
     "SELECT value FROM preferences", "3"},
};

// Files SQLite's readers do not change, by name: the moved-aside copies must match them.
std::map<std::string, std::string> Contents(const TempFolder& folder) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : FilesIn(folder.path())) {
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
    contents[name] = ReadBytes(folder / name);
  }
  return contents;
}

// The moved-aside file's name: progress.sqlite3.damaged-YYYYMMDDTHHMMSSZ (sidecars excluded).
bool IsAsideName(const std::string& name) {
  const std::string prefix = std::string(SqlitePreferenceStore::kFileName) + ".damaged-";
  if (name.size() != prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  const std::string stamp = name.substr(prefix.size());
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (i == 8 ? stamp[i] != 'T' : i == 15 ? stamp[i] != 'Z' : !digit) return false;
  }
  return true;
}

std::string AsideName(const TempFolder& folder) {
  std::string found;
  for (const std::string& name : FilesIn(folder.path())) {
    if (IsAsideName(name)) found = name;
  }
  return found;
}

TEST(SqliteStoreDamage, DamagedFileIsMovedAsideWholeAndAFreshStoreStarts) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = ProgressFile(folder);
    c.make(folder.path(), file);
    const std::map<std::string, std::string> before = Contents(folder);
    ASSERT_TRUE(before.count(SqlitePreferenceStore::kFileName));

    DebugLog::Capture log;
    auto store = SqlitePreferenceStore::Open(folder.path());
    EXPECT_TRUE(store->healthy()) << store->description();
    EXPECT_TRUE(store->entries().empty());

    const std::string aside = AsideName(folder);
    ASSERT_FALSE(aside.empty()) << "nothing moved aside; the folder holds "
                                << ::testing::PrintToString(FilesIn(folder.path()));
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(log.count(file), 1u) << log.text();
    EXPECT_EQ(log.count("moved it to " + (folder / aside)), 1u) << log.text();
    EXPECT_EQ(log.count(c.reason), 1u) << log.text();
    EXPECT_EQ(log.count("starting from defaults"), 1u) << log.text();
    for (const auto& [name, bytes] : before) {
      const std::string movedName = aside + name.substr(std::string("progress.sqlite3").size());
      EXPECT_EQ(ReadBytes(folder / movedName), bytes) << name << " was not kept as " << movedName;
    }
    if (c.asideQuery) {
      EXPECT_EQ(RawRows(folder / aside, c.asideQuery), (std::vector<std::vector<std::string>>{{c.asideAnswer}}));
    }

    // The fresh store is a working one that keeps what it is given.
    store->writeInt("coins", 3);
    store.reset();
    DebugLog::Capture reopenLog;
    store = SqlitePreferenceStore::Open(folder.path());
    EXPECT_EQ(store->readInt("coins"), 3);
    EXPECT_TRUE(reopenLog.lines().empty()) << reopenLog.text();
  }
}

TEST(SqliteStoreDamage, ASecondDamagedFileNeverReplacesTheFirstOneMovedAside) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  for (const char* garbage : {"first garbage, long enough to be a header", "second garbage!"}) {
    std::string bytes = garbage + RandomBytes(600);
    WriteBytes(file, bytes);
    SqlitePreferenceStore::Open(folder.path());
  }
  std::vector<std::string> kept;
  for (const std::string& name : FilesIn(folder.path())) {
    if (name.find(".damaged-") != std::string::npos) kept.push_back(ReadBytes(folder / name));
  }
  ASSERT_EQ(kept.size(), 2u) << ::testing::PrintToString(FilesIn(folder.path()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept[0].substr(0, 5), "first");
  EXPECT_EQ(kept[1].substr(0, 6), "second");
}

TEST(SqliteStore, EmptyFileLeftByAnInterruptedFirstRunIsAdopted) {
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& file) { WriteBytes(file, ""); },
      [](const std::string& file) { RawExec(file, "CREATE TABLE t (x); DROP TABLE t;"); },
  };
  for (const auto& make : makers) {
    TempFolder folder;
    make(ProgressFile(folder));
    DebugLog::Capture log;
    {
      auto store = SqlitePreferenceStore::Open(folder.path());
      EXPECT_TRUE(store->healthy()) << store->description();
      store->writeString("name", "Anna");
    }
    EXPECT_TRUE(log.lines().empty()) << log.text();
    EXPECT_EQ(AsideName(folder), "");
    EXPECT_EQ(SqlitePreferenceStore::Open(folder.path())->readString("name"), "Anna");
  }
}

TEST(SqliteStore, OurTableIsFoundWhateverCaseItsSchemaRowIsWrittenIn) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  // SQLite itself reads names and kinds without regard to case: so must the check of the file.
  ASSERT_TRUE(RawExec(file,
                      "CREATE TABLE PREFERENCES (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                      "INSERT INTO PREFERENCES VALUES ('coins', 5);"
                      "PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_master SET type = 'taBle' WHERE name = 'PREFERENCES';"));
  DebugLog::Capture log;
  {
    auto store = SqlitePreferenceStore::Open(folder.path());
    EXPECT_TRUE(store->healthy()) << store->description();
    EXPECT_EQ(store->readInt("coins"), 5);
    store->writeInt("coins", 6);
  }
  EXPECT_TRUE(log.lines().empty()) << log.text();
  EXPECT_EQ(AsideName(folder), "");
  EXPECT_EQ(SqlitePreferenceStore::Open(folder.path())->readInt("coins"), 6);
}

TEST(SqliteStore, RowsOutsideTheFormatAreSkippedWithAWarningAndLeftInTheFile) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  ASSERT_TRUE(RawExec(file,
                      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                      "INSERT INTO preferences VALUES ('coins', 5), ('name', 'Anna'),"
                      " ('huge', 4294967301), ('ratio', 1.5), ('picture', x'0102');"));
  DebugLog::Capture log;
  auto store = SqlitePreferenceStore::Open(folder.path());
  EXPECT_TRUE(store->healthy()) << store->description();
  EXPECT_EQ(store->readInt("coins"), 5);
  EXPECT_EQ(store->readString("name"), "Anna");
  // 4294967301 is 2^32 + 5: cut to 32 bits it would pass for 5.
  for (const char* key : {"huge", "ratio", "picture"}) {
    EXPECT_FALSE(store->hasKey(key)) << key;
    EXPECT_EQ(log.count(std::string("\"") + key + "\""), 1u) << log.text();
  }
  EXPECT_EQ(log.lines().size(), 3u) << log.text();
  EXPECT_EQ(store->entries().size(), 2u);

  store->writeInt("huge", 1);
  store.reset();
  EXPECT_EQ(RawRows(file,
                    "SELECT key, value FROM preferences WHERE key IN ('huge', 'ratio') "
                    "ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"huge", "1"}, {"ratio", "1.5"}}));
}

TEST(SqliteStore, FileHeldByAnotherProgramIsLeftAloneAndMemoryServes) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  ASSERT_TRUE(RawExec(file,
                      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                      "INSERT INTO preferences VALUES ('coins', 5);"));
  const std::string before = ReadBytes(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  DebugLog::Capture log;
  auto store = SqlitePreferenceStore::Open(folder.path());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_FALSE(store->healthy());
  EXPECT_EQ(log.count("left every file as it was"), 1u) << log.text();
  EXPECT_EQ(AsideName(folder), "") << "a busy file is not a damaged one";
  EXPECT_EQ(ReadBytes(file), before);
  store->writeInt("coins", 6);
  EXPECT_EQ(store->readInt("coins"), 6);
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(folder.path())->readInt("coins"), 5);
}

// Runs a permission scenario in a child that is not root (root ignores permission bits) and
// turns its report into a pass, a skip or a failure.
#define SV_EXPECT_SCENARIO(report)                                              \
  do {                                                                          \
    const std::string scenarioReport = (report);                                \
    if (scenarioReport.rfind("skip: ", 0) == 0) GTEST_SKIP() << scenarioReport; \
    EXPECT_EQ(scenarioReport, "");                                              \
  } while (false)

TEST(SqliteStoreDamage, FileThatCannotBeMovedAsideIsLeftUntouchedAndMemoryServes) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  const std::string garbage = RandomBytes(4096);
  WriteBytes(file, garbage);
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);  // only the folder stands in the way

  SV_EXPECT_SCENARIO(RunInChild([&]() -> std::string {
    if (std::string dropped = DropRootFor(folder.path()); !dropped.empty()) return dropped;
    if (::chmod(folder.path().c_str(), 0555) != 0) return "chmod failed";
    if (::access(folder.path().c_str(), W_OK) == 0) return "skip: permission bits do not stop us";
    DebugLog::Capture log;
    auto store = SqlitePreferenceStore::Open(folder.path());
    std::string problems;
    if (store->healthy()) problems += "a memory fallback must not report healthy; ";
    store->writeInt("coins", 7);
    if (store->readInt("coins") != 7) problems += "the fallback lost a write; ";
    if (log.lines().size() != 1 || log.count("could not be moved aside") != 1 || log.count("left it untouched") != 1 ||
        log.count(file) != 1) {
      problems += "log: " + log.text();
    }
    return problems;
  }));
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{SqlitePreferenceStore::kFileName});
  EXPECT_EQ(ReadBytes(file), garbage);
}

TEST(SqliteStore, WriteAfterTheFileWasDeletedIsLoggedAndRefusedWhole) {
  TempFolder folder;
  auto store = SqlitePreferenceStore::Open(folder.path());
  store->writeInt("coins", 1);
  for (const std::string& name : FilesIn(folder.path())) fs::remove(folder / name);

  DebugLog::Capture log;
  EXPECT_EQ(store->writeInt("coins", 2), WriteOutcome::Refused);
  EXPECT_EQ(store->writeString("name", "Bo"), WriteOutcome::Refused);
  EXPECT_EQ(log.count("could not save \"coins\""), 1u) << log.text();
  EXPECT_EQ(log.count("could not save \"name\""), 1u) << log.text();
  EXPECT_EQ(store->readInt("coins"), 1) << "a refused write does not read back";
  EXPECT_FALSE(store->hasKey("name"));
  EXPECT_FALSE(store->healthy());
  EXPECT_EQ(store->trouble(), SavingTrouble::Refused);
  EXPECT_NE(store->description().find("refused"), std::string::npos) << store->description();
}

TEST(SqliteStore, WriteOnAFullDiskIsLoggedRefusedWholeAndLeavesTheFileSound) {
  TempFolder folder;
  const std::string file = ProgressFile(folder);
  EXPECT_EQ(RunInChild([&]() -> std::string {
              auto store = SqlitePreferenceStore::Open(folder.path());
              store->writeInt("coins", 1);
              // From here on no file of this process may grow: the next WAL frame cannot land.
              ::signal(SIGXFSZ, SIG_IGN);
              const auto limit = static_cast<rlim_t>(std::max(fs::file_size(file), fs::file_size(file + "-wal")));
              const rlimit full = {limit, limit};
              if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return "setrlimit failed";

              DebugLog::Capture log;
              std::string problems;
              if (store->writeAll({{"name", PreferenceKind::String, 0, std::string(20000, 'x')},
                                   {"coins", PreferenceKind::Int, 2, {}}}) != WriteOutcome::Refused)
                problems += "the unit was not refused; ";
              if (log.count("could not save \"name\", \"coins\" together") != 1) problems += "log: " + log.text();
              if (store->hasKey("name") || store->readInt("coins") != 1) problems += "a refused unit reads back; ";
              if (store->healthy()) problems += "still reports healthy; ";
              return problems;
            }),
            "");
  DebugLog::Capture log;
  auto store = SqlitePreferenceStore::Open(folder.path());
  EXPECT_TRUE(store->healthy()) << store->description();
  EXPECT_TRUE(log.lines().empty()) << log.text();
  EXPECT_EQ(store->readInt("coins"), 1);
  EXPECT_FALSE(store->hasKey("name"));
}

}  // namespace
}  // namespace sv::test
