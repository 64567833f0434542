#include "platform/services/native/SqlitePreferenceStore.h"

#include <fcntl.h>  // Required for: open, O_CLOEXEC
#include <sqlite3.h>
#include <sys/file.h>  // Required for: flock (one game per profile)
#include <sys/stat.h>  // Required for: stat, lstat, mkdir, chmod
#include <unistd.h>    // Required for: access, close

#include <array>
#include <cerrno>
#include <cstdio>   // Required for: rename
#include <cstring>  // Required for: strerror
#include <ctime>    // Required for: the moved-aside file's UTC time
#include <filesystem>
#include <utility>  // Required for: std::move, std::pair
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/services/Runtime.h"

namespace sv {
namespace {

constexpr int32_t kApplicationId = 0x53554D56;  // "SUMV"
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 500;
// SQLite keeps these next to the database; a moved-aside file takes its own along.
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));"
    "PRAGMA application_id = 1398099286;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kFormatVersion
    "COMMIT;";
static_assert(kApplicationId == 1398099286 && kFormatVersion == 1, "kCreateSchema is out of date");

constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Damaged: the file was read and is not a store we can use. Foreign: it is ours, but holds
// things the game did not put there. Unavailable: it could not be opened, read or written
// just now (a lock, a full disk, permissions), which says nothing about its bytes. Newer: a
// later build of the game wrote it in a format this one does not know.
enum class Verdict { Usable, Damaged, Foreign, Unavailable, Newer };

struct Problem {
  Verdict verdict = Verdict::Usable;
  std::string reason;
};

Problem Damaged(std::string reason) { return {Verdict::Damaged, std::move(reason)}; }

Problem Unavailable(std::string reason) { return {Verdict::Unavailable, std::move(reason)}; }

// Only what SQLite found in the bytes it read condemns a file. Everything else (a lock held by
// another program, a full disk, an -shm that cannot be mapped, a permission) says nothing about
// the file itself: such a file must be left alone, never moved aside.
Problem FromSqlite(int code, sqlite3* db) {
  const int primary = code & 0xff;
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {damaged ? Verdict::Damaged : Verdict::Unavailable, std::move(reason)};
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

// The table's CREATE statement as written by this game (or by its first builds, which had no
// CHECK): compared without whitespace, and without case outside quotes.
bool IsOurTable(const std::string& sql) {
  std::string plain;
  bool quoted = false;
  for (char c : sql) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) continue;
    plain += quoted || c < 'A' || c > 'Z' ? c : static_cast<char>(c - 'A' + 'a');
  }
  return plain == "createtablepreferences(keytextprimarykeynotnull,valuenotnull)" ||
         plain ==
             "createtablepreferences(keytextprimarykeynotnull,valuenotnullcheck(typeof(value)in('integer','text')))";
}

Problem InspectSchema(sqlite3* db, bool& hasTable);

// A number from the database header (application_id, user_version): SQLite reads these without
// parsing the schema, so they answer even where a newer SQLite wrote what this one cannot parse.
Problem HeaderValue(sqlite3* db, const char* pragma, int64_t& value) {
  return Query(db, pragma, [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
}

// Tells a database we can take over from one that is damaged or someone else's, reading only:
// nothing is written to a file before it passes.
Problem Inspect(sqlite3* db, bool& hasTable) {
  int64_t applicationId = 0;
  int64_t format = 0;
  Problem problem = HeaderValue(db, "PRAGMA application_id", applicationId);
  if (problem.verdict == Verdict::Usable) problem = HeaderValue(db, "PRAGMA user_version", format);
  if (problem.verdict != Verdict::Usable) return problem;
  if (applicationId == kApplicationId && format > kFormatVersion) {
    // A later build's save is never judged by this build's rules (its schema, or SQLite
    // features newer than ours, may fail them): only read, as far as it can be.
    problem = InspectSchema(db, hasTable);
    if (problem.verdict == Verdict::Unavailable) return problem;
    return {Verdict::Newer, "it was saved by a newer Sumville, in format " + std::to_string(format) +
                                ", and this build knows format " + std::to_string(kFormatVersion)};
  }

  std::string check;
  problem = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
    if (check.empty()) check = ColumnText(row, 0);
  });
  if (problem.verdict != Verdict::Usable) return problem;
  if (check != "ok") {
    // The report lists every bad cell; its start says enough for one log line.
    constexpr std::size_t kShown = 120;
    if (check.size() > kShown) check = check.substr(0, kShown) + "...";
    return Damaged("it fails SQLite's quick_check: " + check);
  }
  if (applicationId != 0 && applicationId != kApplicationId) {
    return Damaged("it is another program's SQLite database (application id " + std::to_string(applicationId) + ")");
  }
  return InspectSchema(db, hasTable);
}

// Our table and nothing else, as this build makes it.
Problem InspectSchema(sqlite3* db, bool& hasTable) {
  // Every object of the schema counts, whatever its kind: a view or an index named like our
  // table would make creating it fail after the file had been changed, and a trigger or an
  // index of someone else's would run on, or refuse, the game's own writes. SQLite reads names
  // and kinds without regard to case ("PREFERENCES", a row of type "taBle"), and so do we.
  std::string others;
  std::string tableSql;
  Problem problem = Query(db,
                  "SELECT lower(type), name, lower(tbl_name), sql FROM sqlite_master"
                  " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                  [&](sqlite3_stmt* row) {
                    const std::string type = ColumnText(row, 0);
                    const std::string name = ColumnText(row, 1);
                    const std::string table = ColumnText(row, 2);
                    if (type == "table" && table == "preferences") {
                      hasTable = true;
                      tableSql = ColumnText(row, 3);
                    } else {
                      others += (others.empty() ? "" : ", ") + type + " " + name;
                    }
                  });
  if (problem.verdict != Verdict::Usable) return problem;
  if (!hasTable) {
    // Nothing at all is a store that was created but never written: ours to fill.
    if (others.empty()) return {};
    return Damaged("it is another program's SQLite database (it holds " + others + " but no preferences table)");
  }

  std::vector<std::pair<std::string, int>> columns;
  problem = Query(db, "SELECT name, pk FROM pragma_table_xinfo('preferences') ORDER BY cid",
                  [&](sqlite3_stmt* row) { columns.emplace_back(ColumnText(row, 0), sqlite3_column_int(row, 1)); });
  if (problem.verdict != Verdict::Usable) return problem;
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"value", 0}};
  if (columns != expected) {
    std::string found;
    for (const auto& [name, primaryKey] : columns) found += (found.empty() ? "" : ", ") + name;
    return Damaged("its preferences table has the columns (" + found + ") instead of (key, value)");
  }
  if (!IsOurTable(tableSql))
    others = "its own definition of the preferences table" + (others.empty() ? "" : ", " + others);
  if (!others.empty()) return {Verdict::Foreign, "it holds what the game did not put there (" + others + ")"};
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
  // Taking the write lock needs a -wal and -shm we can write: better found now than at the
  // first coin.
  if (int code = sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr); code != SQLITE_OK) {
    problem = FromSqlite(code, db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
  }
  if (hasTable) return {};
  if (int code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    problem = FromSqlite(code, db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return problem;
}

// Reads the table itself (never an index, which another program may have filled otherwise),
// and a key only when it is a text: a BLOB or a number never stands in for the real key.
Problem Load(sqlite3* db, MemoryPreferenceStore& cache) {
  int otherKeys = 0;
  Problem problem = Query(db, "SELECT typeof(key), key, value FROM preferences NOT INDEXED", [&](sqlite3_stmt* row) {
    if (ColumnText(row, 0) != "text") {
      ++otherKeys;
      return;
    }
    const std::string key = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    const int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(row, 2) : 0;
    if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      cache.writeInt(key, static_cast<int32_t>(number));
    } else if (type == SQLITE_TEXT) {
      cache.writeString(key, ColumnText(row, 2));
    } else {
      DebugLog::Warn("preferences: \"" + key + "\" holds a value that is neither a 32-bit number" +
                     " nor a text: treated as absent");
    }
  });
  if (otherKeys > 0) {
    DebugLog::Warn("preferences: " + std::to_string(otherKeys) + " row(s) whose key is not a text were ignored");
  }
  return problem;
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string UtcStamp() {
  // The runtime's clock: a scripted run's damaged file is named by the day the run lives on.
  const std::time_t now = static_cast<std::time_t>(Runtime::Current().clock().nowSeconds());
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

constexpr const char* kMemoryOnly = "progress is kept in memory for this run only";

std::unique_ptr<PreferenceStore> Fallback(const std::string& why, MemoryPreferenceStore* values = nullptr,
                                          SavingTrouble trouble = SavingTrouble::CannotSave) {
  auto store = std::make_unique<MemoryPreferenceStore>(std::string("in memory for this run only (") + why + ")",
                                                       /*healthy=*/false, trouble);
  if (values) store->writeAll(values->entries());
  return store;
}

// Creates what is missing of `folder`, each new level private (0700 whatever the umask: other
// accounts on the machine have no business in a child's progress). Empty, or what failed.
std::string MakePrivateFolder(const std::string& folder) {
  std::filesystem::path built;
  for (const auto& part : std::filesystem::path(folder)) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0) {
      ::chmod(built.c_str(), 0700);
    } else if (errno != EEXIST) {
      return std::strerror(errno);
    }
  }
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
  return {};
}

// The advisory lock that keeps a second game off the profile. -1 with `inUse` set when another
// process holds it; -1 alone when locks cannot be had here (then the game runs unguarded).
int LockProfile(const std::string& folder, bool& inUse) {
  inUse = false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  inUse = errno == EWOULDBLOCK;
  if (!inUse) DebugLog::Warn("preferences: could not lock " + folder + " (" + std::strerror(errno) + ")");
  ::close(fd);
  return -1;
}

// A URI for a read-only look at `path` that changes no file (SQLite's URI rules: %-escape
// anything that is not plain).
std::string ReadOnlyUri(const std::string& path, const char* mode) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_' || c == '~';
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    uri += plain ? std::string(1, static_cast<char>(c)) : std::string(escaped);
  }
  return uri + "?" + mode;
}

// Nothing a file brings may run on our connection: its triggers and views stay off, and
// functions in its schema are not trusted.
void Distrust(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

// Reads the saved values without writing anything: first as SQLite's readers do (the -wal's
// commits included), then ignoring the -wal and -shm (a full disk, a sidecar that cannot be
// opened). False when neither can read them.
bool ReadSavedValues(const std::string& path, MemoryPreferenceStore& values) {
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    Connection connection;
    if (sqlite3_open_v2(ReadOnlyUri(path, mode).c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
      continue;
    }
    Distrust(connection.db);
    bool hasTable = false;
    MemoryPreferenceStore read;
    const Problem problem = Inspect(connection.db, hasTable);
    const bool newer = problem.verdict == Verdict::Newer;
    if (problem.verdict != Verdict::Usable && problem.verdict != Verdict::Foreign && !newer) continue;
    // A newer build's table may not be one we can read (other columns, a schema our SQLite
    // cannot parse): then its progress is simply not shown.
    if (hasTable && Load(connection.db, read).verdict != Verdict::Usable && !newer) continue;
    values.writeAll(read.entries());
    return true;
  }
  return false;
}

// A new save is made here, private, before SQLite opens it (SQLite gives its -wal and -shm the
// same permissions). An existing one is left as it is.
std::string CreatePrivateFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? std::string() : std::strerror(errno);
  ::fchmod(fd, 0600);
  ::close(fd);
  return {};
}

// Which of the save and its sidecars were there before we looked: whatever SQLite made while
// failing (an empty -wal, an -shm index, an empty new save) goes again, so that the folder is
// left as it was found.
class FolderAsFound {
 public:
  explicit FolderAsFound(const std::string& path) : path_(path) {
    for (std::size_t i = 0; i < kNames.size(); ++i) existed_[i] = Exists(path + kNames[i]);
  }
  void restore() const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const std::string name = path_ + kNames[i];
      struct stat info;
      if (existed_[i] || ::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      if (info.st_size == 0 || std::string(kNames[i]) == "-shm") ::unlink(name.c_str());
    }
  }

 private:
  static constexpr std::array<const char*, 4> kNames = {"", "-wal", "-shm", "-journal"};
  std::string path_;
  std::array<bool, 4> existed_{};
};

}  // namespace

struct SqlitePreferenceStore::Opened {
  std::unique_ptr<SqlitePreferenceStore> store;
  Problem problem;
  MemoryPreferenceStore found;  // what a foreign file of ours held, to carry over
};

SqlitePreferenceStore::Opened SqlitePreferenceStore::TryOpen(const std::string& path) {
  Opened opened;
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    opened.problem = Unavailable("it is not a regular file");
    return opened;
  }
  if (exists && ::access(path.c_str(), R_OK | W_OK) != 0) {
    opened.problem = Unavailable(std::string("it cannot be read and written: ") + std::strerror(errno));
    return opened;
  }
  if (!exists) {
    if (std::string error = CreatePrivateFile(path); !error.empty()) {
      opened.problem = Unavailable(error);
      return opened;
    }
  }

  Connection connection;
  if (int code = sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr); code != SQLITE_OK) {
    opened.problem = Unavailable(connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(code));
    return opened;
  }
  sqlite3* db = connection.db;
  Distrust(db);
  if (sqlite3_db_readonly(db, "main") == 1) {
    opened.problem = Unavailable("it cannot be written");
    return opened;
  }

  // Closing must not checkpoint a file we end up leaving or moving aside: its bytes stay as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool hasTable = false;
  MemoryPreferenceStore cache;
  if (Problem problem = Inspect(db, hasTable); problem.verdict != Verdict::Usable) {
    // quick_check reads only the tree structure; a bad row can still surface while loading.
    if (problem.verdict == Verdict::Foreign) {
      if (Problem loaded = Load(db, opened.found); loaded.verdict != Verdict::Usable) problem = loaded;
    }
    opened.problem = problem;
    return opened;
  }
  if (hasTable) {
    if (Problem problem = Load(db, cache); problem.verdict != Verdict::Usable) {
      opened.problem = problem;
      return opened;
    }
  }
  if (Problem problem = Configure(db, hasTable); problem.verdict != Verdict::Usable) {
    opened.problem = problem;
    return opened;
  }

  Statement upsert;
  if (int code = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert.stmt, nullptr);
      code != SQLITE_OK) {
    opened.problem = FromSqlite(code, db);
    return opened;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if ((info.st_mode & 077) != 0 && exists) ::chmod(path.c_str(), 0600);  // a save of an older build
  opened.store.reset(new SqlitePreferenceStore(connection.release(), upsert.release(), path, std::move(cache)));
  return opened;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::string& folder) {
  if (folder.empty()) {
    DebugLog::Error("preferences: no profile folder could be found (no home folder); " + std::string(kMemoryOnly));
    return Fallback("no profile folder");
  }
  if (const std::string error = MakePrivateFolder(folder); !error.empty()) {
    DebugLog::Error("preferences: could not create the profile folder " + folder + " (" + error + "); " + kMemoryOnly);
    return Fallback("no profile folder");
  }

  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  bool inUse = false;
  const int lock = LockProfile(folder, inUse);
  MemoryPreferenceStore saved;
  if (inUse) {
    // The other game's files are live: nothing here may remove one, even one it just made.
    const bool read = ReadSavedValues(path, saved);
    DebugLog::Error("preferences: the profile " + folder + " is in use by another Sumville game; " +
                    (read ? "playing on its saved progress" : "starting from defaults") +
                    " without saving, and touching none of its files");
    return Fallback("the profile is in use by another game", &saved, SavingTrouble::ProfileInUse);
  }
  struct LockGuard {
    int fd;
    ~LockGuard() {
      if (fd >= 0) ::close(fd);
    }
  } guard{lock};
  const auto keepLock = [&guard](std::unique_ptr<SqlitePreferenceStore> store) {
    store->profileLock_ = std::exchange(guard.fd, -1);
    return store;
  };

  const FolderAsFound asFound(path);
  Opened first = TryOpen(path);
  if (first.store) return keepLock(std::move(first.store));
  const std::string& reason = first.problem.reason;

  if (first.problem.verdict == Verdict::Newer) {
    // Writing, migrating or moving it aside would take the newer build's progress from it.
    const bool read = ReadSavedValues(path, saved) && !saved.entries().empty();
    asFound.restore();
    DebugLog::Error("preferences: " + path + " is only read (" + reason + "); left every file as it was, " +
                    (read ? "playing on its saved progress" : "starting from defaults") + "; " + kMemoryOnly +
                    " (update the game to keep saving)");
    return Fallback(path + " was saved by a newer version of the game", &saved, SavingTrouble::NewerVersion);
  }
  if (first.problem.verdict == Verdict::Unavailable) {
    const bool read = ReadSavedValues(path, saved);
    asFound.restore();
    DebugLog::Error("preferences: " + path + " cannot be opened for saving (" + reason + "); left every file as " +
                    "it was, " + (read ? "playing on its saved progress" : "starting from defaults") + "; " +
                    kMemoryOnly);
    return Fallback(path + " cannot be saved to", &saved);
  }
  const MoveResult moved = MoveAside(path);
  if (!moved.moved) {
    DebugLog::Error("preferences: " + path + " cannot be used (" + reason + ") and could not be moved aside (" +
                    moved.error + "); left it untouched, starting from defaults with " + kMemoryOnly);
    return Fallback(path + " cannot be used");
  }
  Opened fresh = TryOpen(path);
  if (!fresh.store) {
    DebugLog::Error(
        "preferences: " + path + " cannot be used (" + reason + "); moved it to " + moved.target +
        ", but a fresh one could not be created (" + fresh.problem.reason + "); " +
        (first.problem.verdict == Verdict::Foreign ? "playing on its values with " : "starting from defaults with ") +
        kMemoryOnly);
    return Fallback("could not create " + path, &first.found);
  }
  if (first.problem.verdict == Verdict::Foreign) {
    const std::vector<PreferenceEntry> carried = first.found.entries();
    if (!carried.empty() && fresh.store->writeAll(carried) == WriteOutcome::Refused) {
      DebugLog::Error("preferences: " + path + " cannot be used as it is (" + reason + "); moved it to " +
                      moved.target + ", but its values could not be carried into a fresh file; playing on them with " +
                      kMemoryOnly);
      return Fallback("could not carry the values into " + path, &first.found);
    }
    DebugLog::Error("preferences: " + path + " cannot be used as it is (" + reason + "); moved it to " + moved.target +
                    " and carried its " + std::to_string(carried.size()) + " saved values into a fresh file");
    return keepLock(std::move(fresh.store));
  }
  DebugLog::Error("preferences: " + path + " cannot be used (" + reason + "); moved it to " + moved.target +
                  " and starting from defaults in a fresh file");
  return keepLock(std::move(fresh.store));
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::string path,
                                             MemoryPreferenceStore cache)
    : db_(db), upsert_(upsert), path_(std::move(path)), cache_(std::move(cache)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
  if (profileLock_ >= 0) ::close(profileLock_);  // after the last write: the next game may start
}

std::string SqlitePreferenceStore::description() const {
  if (failure_.empty()) return "SQLite file " + path_;
  return "SQLite file " + path_ + ", but the last write was refused (" + failure_ + "): it was not saved";
}

std::string SqlitePreferenceStore::fileGone() {
  int moved = 0;
  // Writes to a deleted or renamed file would succeed into nowhere.
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
    return "the file was deleted or moved while the game ran";
  return {};
}

std::string SqlitePreferenceStore::upsert(const PreferenceEntry& entry) {
  sqlite3_bind_text(upsert_, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
  if (entry.kind == PreferenceKind::Int) {
    sqlite3_bind_int(upsert_, 2, entry.intValue);
  } else {
    sqlite3_bind_text(upsert_, 2, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                      SQLITE_TRANSIENT);
  }
  std::string failure;
  if (sqlite3_step(upsert_) != SQLITE_DONE) failure = sqlite3_errmsg(db_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return failure;
}

WriteOutcome SqlitePreferenceStore::writeInt(std::string_view key, int32_t value) {
  return writeAll({PreferenceEntry{std::string(key), PreferenceKind::Int, value, {}}});
}

WriteOutcome SqlitePreferenceStore::writeString(std::string_view key, std::string_view value) {
  return writeAll({PreferenceEntry{std::string(key), PreferenceKind::String, 0, std::string(value)}});
}

// The in-memory copy follows the file only once the transaction committed: a refused write
// leaves both as they were, so what the game reads is what the next start finds.
WriteOutcome SqlitePreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  std::string failure = fileGone();
  if (failure.empty() && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    failure = sqlite3_errmsg(db_);
  for (const PreferenceEntry& entry : unit) {
    if (!failure.empty()) break;
    failure = upsert(entry);
  }
  if (failure.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(db_);
  }
  if (!failure.empty() && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  failure_ = failure;
  if (failure.empty()) {
    cache_.writeAll(unit);
    return WriteOutcome::Kept;
  }
  std::string keys;
  for (const PreferenceEntry& entry : unit) keys += (keys.empty() ? "\"" : ", \"") + entry.key + "\"";
  DebugLog::Error("preferences: could not save " + keys + (unit.size() > 1 ? " together" : "") + " to " + path_ + " (" +
                  failure + "); nothing of it was saved, and the game keeps the values it had");
  return WriteOutcome::Refused;
}

}  // namespace sv
