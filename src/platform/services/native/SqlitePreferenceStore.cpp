#include "platform/services/native/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>  // Required for: stat, lstat
#include <unistd.h>    // Required for: access

#include <cerrno>
#include <cstdio>   // Required for: rename
#include <cstring>  // Required for: strerror
#include <ctime>    // Required for: the moved-aside file's UTC time
#include <filesystem>
#include <utility>  // Required for: std::move, std::pair
#include <vector>

#include "platform/services/DebugLog.h"

namespace sv {
namespace {

constexpr int32_t kApplicationId = 0x53554D56;  // "SUMV"
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 500;
// SQLite keeps these next to the database; a moved-aside file takes its own along.
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE preferences ("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));"
    "PRAGMA application_id = 1398099286;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kFormatVersion
    "COMMIT;";
static_assert(kApplicationId == 1398099286 && kFormatVersion == 1, "kCreateSchema is out of date");

constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Busy: the file could not be read just now (locked by another program, out of memory).
enum class Verdict { Usable, Damaged, Busy };

struct Problem {
  Verdict verdict = Verdict::Usable;
  std::string reason;
};

Problem Damaged(std::string reason) { return {Verdict::Damaged, std::move(reason)}; }

// A lock held by another program, or a passing shortage (memory, a full disk), says nothing
// about the file itself: such a file must be left alone, never moved aside.
Problem FromSqlite(int code, sqlite3* db) {
  const int primary = code & 0xff;
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const bool passing = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
                       primary == SQLITE_INTERRUPT || primary == SQLITE_FULL;
  return {passing ? Verdict::Busy : Verdict::Damaged, std::move(reason)};
}

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
  sqlite3* release() { return std::exchange(db, nullptr); }
};

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
  sqlite3_stmt* release() { return std::exchange(stmt, nullptr); }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Runs `sql` and hands each result row to `onRow`; stops at the first error.
template <class OnRow>
Problem Query(sqlite3* db, const char* sql, OnRow onRow) {
  Statement statement;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement.stmt, nullptr);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement.stmt);
    if (code == SQLITE_ROW) onRow(statement.stmt);
  }
  if (code != SQLITE_DONE) return FromSqlite(code, db);
  return {};
}

// Tells a database we can take over from one that is damaged or someone else's, reading only:
// nothing is written to a file before it passes.
Problem Inspect(sqlite3* db, bool& hasTable) {
  std::string check;
  Problem problem = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
    if (check.empty()) check = ColumnText(row, 0);
  });
  if (problem.verdict != Verdict::Usable) return problem;
  if (check != "ok") {
    // The report lists every bad cell; its start says enough for one log line.
    constexpr std::size_t kShown = 120;
    if (check.size() > kShown) check = check.substr(0, kShown) + "...";
    return Damaged("it fails SQLite's quick_check: " + check);
  }

  int64_t applicationId = 0;
  problem =
      Query(db, "PRAGMA application_id", [&](sqlite3_stmt* row) { applicationId = sqlite3_column_int64(row, 0); });
  if (problem.verdict != Verdict::Usable) return problem;
  if (applicationId != 0 && applicationId != kApplicationId) {
    return Damaged("it is another program's SQLite database (application id " + std::to_string(applicationId) + ")");
  }

  // Every object of the schema counts, whatever its kind: a view or an index named like our
  // table would make creating it fail after the file had been changed. SQLite reads names and
  // kinds without regard to case ("PREFERENCES", a row of type "taBle"), and so do we.
  std::string others;
  problem = Query(db,
                  "SELECT lower(type), name, lower(tbl_name) FROM sqlite_master"
                  " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                  [&](sqlite3_stmt* row) {
                    const std::string type = ColumnText(row, 0);
                    const std::string name = ColumnText(row, 1);
                    const std::string table = ColumnText(row, 2);
                    if (type == "table" && table == "preferences") {
                      hasTable = true;
                    } else if ((type == "index" || type == "trigger") && table == "preferences") {
                      // It belongs to our table and comes and goes with it.
                    } else {
                      others += (others.empty() ? "" : ", ") + name;
                    }
                  });
  if (problem.verdict != Verdict::Usable) return problem;
  if (!hasTable) {
    // Nothing at all is a store that was created but never written: ours to fill.
    if (others.empty()) return {};
    return Damaged("it is another program's SQLite database (it holds " + others + " but no preferences table)");
  }

  std::vector<std::pair<std::string, int>> columns;
  problem = Query(db, "SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid",
                  [&](sqlite3_stmt* row) { columns.emplace_back(ColumnText(row, 0), sqlite3_column_int(row, 1)); });
  if (problem.verdict != Verdict::Usable) return problem;
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"value", 0}};
  if (columns != expected) {
    std::string found;
    for (const auto& [name, primaryKey] : columns) found += (found.empty() ? "" : ", ") + name;
    return Damaged("its preferences table has the columns (" + found + ") instead of (key, value)");
  }
  return {};
}

// WAL plus synchronous=FULL makes each committed write survive a crash or power loss. The
// first writes to the file happen here, so only after it has passed inspection.
Problem Configure(sqlite3* db, bool hasTable) {
  std::string mode;
  Problem problem = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
  if (problem.verdict != Verdict::Usable) return problem;
  if (mode != "wal") {
    DebugLog::Warn("preferences: SQLite could not use its WAL journal here (kept '" + mode +
                   "'); saving still commits every write, only a little slower");
  }
  if (int code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return FromSqlite(code, db);
  }
  if (hasTable) return {};
  if (int code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    problem = FromSqlite(code, db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return problem;
}

Problem Load(sqlite3* db, MemoryPreferenceStore& cache) {
  return Query(db, "SELECT key, value FROM preferences", [&](sqlite3_stmt* row) {
    const std::string key = ColumnText(row, 0);
    const int type = sqlite3_column_type(row, 1);
    const int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : 0;
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      DebugLog::Warn("preferences: a row whose key is not a text was ignored");
    } else if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      cache.writeInt(key, static_cast<int32_t>(number));
    } else if (type == SQLITE_TEXT) {
      cache.writeString(key, ColumnText(row, 1));
    } else {
      DebugLog::Warn("preferences: \"" + key + "\" holds a value that is neither a 32-bit number" +
                     " nor a text: treated as absent");
    }
  });
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

struct MoveResult {
  bool moved = false;
  std::string target;
  std::string error;
};

// Moves the file and its sidecars to a name no earlier damaged file holds (rename would replace
// it). All or nothing: if a sidecar cannot follow, what moved is moved back, because a fresh
// database must never meet a stale -wal or -journal under its own name.
MoveResult MoveAside(const std::string& path) {
  const std::string base = path + ".damaged-" + UtcStamp();
  MoveResult result;
  result.target = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(result.target);
    for (const char* sidecar : kSidecars) taken = taken || Exists(result.target + sidecar);
    if (!taken) break;
    result.target = base + "-" + std::to_string(n);
  }
  std::vector<std::pair<std::string, std::string>> moved;
  std::vector<std::pair<std::string, std::string>> planned = {{path, result.target}};
  for (const char* sidecar : kSidecars) {
    if (Exists(path + sidecar)) planned.emplace_back(path + sidecar, result.target + sidecar);
  }
  for (const auto& [from, to] : planned) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      result.error = std::string(std::strerror(errno)) + " (" + from + ")";
      for (const auto& [original, aside] : moved) std::rename(aside.c_str(), original.c_str());
      return result;
    }
    moved.emplace_back(from, to);
  }
  result.moved = true;
  return result;
}

std::unique_ptr<PreferenceStore> Fallback(const std::string& why) {
  return std::make_unique<MemoryPreferenceStore>("in memory for this run only (" + why + ")", /*healthy=*/false);
}

}  // namespace

struct SqlitePreferenceStore::Opened {
  std::unique_ptr<SqlitePreferenceStore> store;
  Problem problem;
};

SqlitePreferenceStore::Opened SqlitePreferenceStore::TryOpen(const std::string& path) {
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return {nullptr, Damaged("it is not a regular file")};
  if (exists && ::access(path.c_str(), R_OK | W_OK) != 0) {
    return {nullptr, Damaged(std::string("it cannot be read or written: ") + std::strerror(errno))};
  }

  Connection connection;
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (int code = sqlite3_open_v2(path.c_str(), &connection.db, flags, nullptr); code != SQLITE_OK) {
    return {nullptr, FromSqlite(code, connection.db)};
  }
  sqlite3* db = connection.db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) return {nullptr, Damaged("it cannot be written")};

  bool hasTable = false;
  MemoryPreferenceStore cache;
  if (exists) {
    // Closing must not checkpoint a file we end up moving aside: its bytes stay as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (Problem problem = Inspect(db, hasTable); problem.verdict != Verdict::Usable) {
      return {nullptr, problem};
    }
    // quick_check reads only the tree structure; a bad row can still surface here.
    if (hasTable) {
      if (Problem problem = Load(db, cache); problem.verdict != Verdict::Usable) {
        return {nullptr, problem};
      }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if (Problem problem = Configure(db, hasTable); problem.verdict != Verdict::Usable) {
    return {nullptr, problem};
  }

  Statement upsert;
  if (int code = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert.stmt, nullptr);
      code != SQLITE_OK) {
    return {nullptr, FromSqlite(code, db)};
  }
  std::unique_ptr<SqlitePreferenceStore> store(
      new SqlitePreferenceStore(connection.release(), upsert.release(), path, std::move(cache)));
  return {std::move(store), {}};
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::string& folder) {
  if (folder.empty()) {
    DebugLog::Error(
        "preferences: no profile folder could be found (no home folder); progress "
        "is kept in memory for this run only");
    return Fallback("no profile folder");
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    DebugLog::Error("preferences: could not create the profile folder " + folder + " (" + error.message() +
                    "); progress is kept in memory for this run only");
    return Fallback("no profile folder");
  }

  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  const bool existed = Exists(path);
  Opened first = TryOpen(path);
  if (first.store) return std::move(first.store);
  const std::string& reason = first.problem.reason;

  if (first.problem.verdict == Verdict::Busy) {
    DebugLog::Error("preferences: " + path + " is busy or in use by another program (" + reason +
                    "); left it untouched, starting from defaults with progress kept in memory "
                    "for this run only");
    return Fallback(path + " is in use");
  }
  if (!existed) {
    DebugLog::Error("preferences: could not create " + path + " (" + reason +
                    "); starting from defaults with progress kept in memory for this run only");
    return Fallback("could not create " + path);
  }
  const MoveResult moved = MoveAside(path);
  if (!moved.moved) {
    DebugLog::Error("preferences: " + path + " cannot be used (" + reason + ") and could not be moved aside (" +
                    moved.error +
                    "); left it untouched, starting from defaults with progress kept in memory "
                    "for this run only");
    return Fallback(path + " cannot be used");
  }
  Opened fresh = TryOpen(path);
  if (!fresh.store) {
    DebugLog::Error("preferences: " + path + " cannot be used (" + reason + "); moved it to " + moved.target +
                    ", but a fresh one could not be created (" + fresh.problem.reason +
                    "); starting from defaults with progress kept in memory for this run only");
    return Fallback("could not create " + path);
  }
  DebugLog::Error("preferences: " + path + " cannot be used (" + reason + "); moved it to " + moved.target +
                  " and starting from defaults in a fresh file");
  return std::move(fresh.store);
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::string path,
                                             MemoryPreferenceStore cache)
    : db_(db), upsert_(upsert), path_(std::move(path)), cache_(std::move(cache)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

std::string SqlitePreferenceStore::description() const {
  if (failure_.empty()) return "SQLite file " + path_;
  return "SQLite file " + path_ + ", but a write failed (" + failure_ +
         "): some values are kept in memory for this run only";
}

template <class BindValue>
void SqlitePreferenceStore::save(std::string_view key, BindValue bindValue) {
  std::string failure;
  int moved = 0;
  // Writes to a deleted or renamed file would succeed into nowhere.
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
    failure = "the file was deleted or moved while the game ran";
  } else {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bindValue(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE) failure = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (failure.empty()) return;
  DebugLog::Error("preferences: could not save \"" + std::string(key) + "\" to " + path_ + " (" + failure +
                  "); the value is kept in memory for this run only");
  if (failure_.empty()) failure_ = failure;
}

void SqlitePreferenceStore::writeInt(std::string_view key, int32_t value) {
  cache_.writeInt(key, value);
  save(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 2, value); });
}

void SqlitePreferenceStore::writeString(std::string_view key, std::string_view value) {
  cache_.writeString(key, value);
  save(key, [value](sqlite3_stmt* stmt) {
    sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

void SqlitePreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  for (const PreferenceEntry& entry : unit) {
    if (entry.kind == PreferenceKind::Int) {
      cache_.writeInt(entry.key, entry.intValue);
    } else {
      cache_.writeString(entry.key, entry.stringValue);
    }
  }
  std::string failure;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) failure = sqlite3_errmsg(db_);
  for (const PreferenceEntry& entry : unit) {
    if (!failure.empty()) break;
    sqlite3_bind_text(upsert_, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
    if (entry.kind == PreferenceKind::Int) {
      sqlite3_bind_int(upsert_, 2, entry.intValue);
    } else {
      sqlite3_bind_text(upsert_, 2, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                        SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) failure = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (failure.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(db_);
  }
  if (failure.empty()) return;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  std::string keys;
  for (const PreferenceEntry& entry : unit) keys += (keys.empty() ? "\"" : ", \"") + entry.key + "\"";
  DebugLog::Error("preferences: could not save " + keys + " together to " + path_ + " (" + failure +
                  "); none of them reached the file, and the values are kept in memory for this run only");
  if (failure_.empty()) failure_ = failure;
}

}  // namespace sv
