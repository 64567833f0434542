// Raw SQLite access for the store tests: building files the store must cope with, and reading
// what it saved without going through it.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace sv::test {

// Runs `sql` on the database at `path` (created if missing). With `keepWal`, closing leaves
// the -wal file in place, as a crash would, instead of folding it into the database.
inline bool RawExec(const std::string& path, const std::string& sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  return ok;
}

// Every row of `sql` with each column as text ("NULL" for null); one row {"error: ..."} when
// the query fails.
inline std::vector<std::vector<std::string>> RawRows(const std::string& path, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    rows = {{std::string("error: ") + sqlite3_errmsg(db)}};
  } else {
    int code;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row.emplace_back(text ? text : "NULL");
      }
      rows.push_back(row);
    }
    if (code != SQLITE_DONE) rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

}  // namespace sv::test
