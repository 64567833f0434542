// Starts the real game on saved progress damaged in every way we could think of, plays it into
// the town and back, and checks that it always starts and plays, says what it found in one
// clear log line, and never changes a file it could not read or write (a damaged one is moved
// aside whole, or, when it cannot be moved, left exactly as it was; one it cannot open for
// saving is left exactly as it was, and its readable progress is played on in memory).
//
//   sumville_damaged_saves --game build/native/sumville --work DIR
//
// The store's own tests (tests/platform/services/native) check each damage against the store
// alone; this runs the whole game's start-up on them, as a player's machine would.
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;  // permission bits do not stop root: those cases run as nobody
const char* const kFile = "progress.sqlite3";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 bits(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(bits() & 0xff);
  return bytes;
}

bool Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Our own format (see SqlitePreferenceStore.h), optionally without the value check so that rows
// of other kinds can be written as an older or foreign build might have.
bool OurStore(const std::string& path, const std::string& rows, bool checked = true) {
  return Exec(path, std::string("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL") +
                        (checked ? " CHECK (typeof(value) IN ('integer', 'text'))" : "") +
                        ");PRAGMA application_id = 1398099286;PRAGMA user_version = 1;" + rows);
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

struct Run {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the game headless on the profile; as nobody when asked (and when we are root).
Run Play(const std::string& game, const std::string& profile, const std::string& script, bool asNobody) {
  const std::string outPath = profile + "/../stdout.txt";
  const std::string errPath = profile + "/../stderr.txt";
  std::fflush(stdout);  // or the child would print our lines a second time
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen(outPath.c_str(), "w", stdout);
    std::freopen(errPath.c_str(), "w", stderr);
    // Short advertisements, so that the gift pays within the script.
    ::setenv("SUMVILLE_AD_LOAD_SECONDS", "0.2", 1);
    ::setenv("SUMVILLE_AD_SECONDS", "0.4", 1);
    ::setenv("SUMVILLE_AD_FAIL_RATE", "0", 1);
    if (asNobody && ::geteuid() == 0) {
      ::setgroups(0, nullptr);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    }
    ::execl(game.c_str(), game.c_str(), "--headless", "--seed", "5", "--profile", profile.c_str(), "--script",
            script.c_str(), "--dump-state", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Run run;
  ::waitpid(child, &run.status, 0);
  run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  return run;
}

// The files in the profile folder, by name.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) {
      ::chmod(entry.path().c_str(), 0600);  // a case may have locked it
      files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
  return files;
}

// A number from the dump's game_data, or a huge sentinel when missing.
long long DumpNumber(const std::string& dump, const std::string& key) {
  const size_t data = dump.find("\"game_data\":{");
  const size_t at = data == std::string::npos ? data : dump.find("\"" + key + "\":", data);
  if (at == std::string::npos) return 1LL << 60;
  return std::atoll(dump.c_str() + at + key.size() + 3);
}

enum class Outcome {
  MovedAside,     // the file is unusable: moved aside whole, a fresh store starts
  Kept,           // the file is ours: its odd values are read as absent or brought in range
  LeftUntouched,  // the file cannot be opened for saving, or is damaged and cannot be moved: every
                  // file is left as it was, and memory serves (from what could be read)
};

struct Case {
  const char* name;
  Outcome outcome;
  std::vector<const char*> says;  // fragments the log must hold
  bool asNobody;
  std::function<void(const std::string& folder, const std::string& file)> make;
  std::function<void(const std::string& folder)> lock;  // after the bytes are recorded
};

std::vector<Case> Cases() {
  const std::string mega(1 << 20, 'x');
  std::vector<Case> cases;
  cases.push_back({"truncated in the middle",
                   Outcome::MovedAside,
                   {"cannot be used", "moved it to"},
                   false,
                   [](const std::string&, const std::string& file) {
                     std::string rows;
                     for (int i = 0; i < 400; ++i)
                       rows += "INSERT INTO preferences VALUES ('key" + std::to_string(i) + "', '" +
                               std::string(64, static_cast<char>('a' + i % 26)) + "');";
                     OurStore(file, rows + "INSERT INTO preferences VALUES ('m_now_Money', 70);");
                     fs::resize_file(file, fs::file_size(file) / 2);
                   },
                   nullptr});
  cases.push_back({"random bytes",
                   Outcome::MovedAside,
                   {"not a database", "moved it to"},
                   false,
                   [](const std::string&, const std::string& file) { WriteBytes(file, RandomBytes(8192, 7)); },
                   nullptr});
  cases.push_back({"a header and nothing else",
                   Outcome::MovedAside,
                   {"cannot be used", "moved it to"},
                   false,
                   [](const std::string&, const std::string& file) {
                     WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(84, '\x01'));
                   },
                   nullptr});
  cases.push_back({"another program's SQLite file",
                   Outcome::MovedAside,
                   {"another program", "moved it to"},
                   false,
                   [](const std::string&, const std::string& file) {
                     Exec(file,
                          "CREATE TABLE scores (player TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('ann', 10), ('bo', 20);");
                   },
                   nullptr});
  cases.push_back({"a folder where the file should be",
                   Outcome::LeftUntouched,
                   {"not a regular file", "left every file as it was"},
                   false,
                   [](const std::string&, const std::string& file) { fs::create_directory(file); },
                   nullptr});
  cases.push_back({"a file nobody may read",
                   Outcome::LeftUntouched,
                   {"cannot be read and written", "left every file as it was", "starting from defaults"},
                   true,
                   [](const std::string&, const std::string& file) {
                     OurStore(file, "INSERT INTO preferences VALUES ('m_now_Money', 70);");
                   },
                   [](const std::string& folder) { ::chmod((folder + "/" + kFile).c_str(), 0); }});
  cases.push_back({"a file we may read but not write",
                   Outcome::LeftUntouched,
                   {"cannot be read and written", "left every file as it was", "playing on its saved progress"},
                   true,
                   [](const std::string&, const std::string& file) {
                     OurStore(file, "INSERT INTO preferences VALUES ('m_now_Money', 70);");
                   },
                   [](const std::string& folder) { ::chmod((folder + "/" + kFile).c_str(), 0444); }});
  cases.push_back({"random bytes in a folder we may not change",
                   Outcome::LeftUntouched,
                   {"could not be moved aside", "left it untouched"},
                   true,
                   [](const std::string&, const std::string& file) { WriteBytes(file, RandomBytes(4096, 9)); },
                   [](const std::string& folder) {
                     ::chmod((folder + "/" + kFile).c_str(), 0666);
                     ::chmod(folder.c_str(), 0555);
                   }});
  cases.push_back({"values of the wrong kind",
                   Outcome::Kept,
                   {"\"m_now_Money\"", "\"m_now_Name_House\"", "\"m_number_Character\"", "\"ratio\""},
                   false,
                   [](const std::string&, const std::string& file) {
                     OurStore(file,
                              "INSERT INTO preferences VALUES ('m_now_Money', 'lots'), ('m_now_Name_House', 42),"
                              " ('m_house_Tree_1', 7), ('IsHelp', 'yes'), ('m_number_Character', 'two'),"
                              " ('m_now_Number_Ground', 3), ('ratio', 1.5), ('picture', x'0102');",
                              /*checked=*/false);
                   },
                   nullptr});
  cases.push_back({"numbers out of range",
                   Outcome::Kept,
                   {"\"m_now_Number_Ground\" is 99", "\"m_number_Character\" is -4", "\"m_now_Money\" is 2147483647",
                    "\"m_now_Number_AddTime\" is -2147483648", "\"m_now_Number_ChooseAnswer\""},
                   false,
                   [](const std::string&, const std::string& file) {
                     OurStore(
                         file,
                         "INSERT INTO preferences VALUES ('m_now_Number_Ground', 99), ('m_number_Character', -4),"
                         " ('m_now_Money', 2147483647), ('m_now_Number_AddTime', -2147483648),"
                         " ('m_now_Number_ChangeQuestion', 2147483646), ('m_now_Number_ChooseAnswer', 1099511627776),"
                         " ('m_character_Has_Car', 7), ('m_house_Has_Dog', -1), ('m_house_Tree_1', 'banana'),"
                         " ('m_house_Tree_2', '3'), ('m_now_Name_House', 'castle'), ('IsHelp', 1);");
                   },
                   nullptr});
  cases.push_back({"strings of 1 MB",
                   Outcome::Kept,
                   {"\"m_now_Money\""},
                   false,
                   [mega](const std::string&, const std::string& file) {
                     OurStore(file, "INSERT INTO preferences VALUES ('m_now_Name_House', " + Quote(mega) +
                                        "), ('m_house_Tree_1', " + Quote(mega) + "), ('m_house_Tree_2', " +
                                        Quote(mega) + "), ('m_now_Money', " + Quote(mega) + "), (" + Quote(mega) +
                                        ", 5), ('m_now_Number_Ground', 2);");
                   },
                   nullptr});
  cases.push_back({"a torn journal beside a good file",
                   Outcome::Kept,
                   {},
                   false,
                   [](const std::string&, const std::string& file) {
                     OurStore(file, "INSERT INTO preferences VALUES ('m_now_Money', 70), ('m_now_Number_Ground', 4);");
                     WriteBytes(file + "-wal", RandomBytes(3000, 11));
                   },
                   nullptr});
  return cases;
}

// The gift (a sure +50: a huge saved balance must not overflow), into the town, a little play
// that saves money, back to the menu, and the state.
const char* kScript =
    "wait 4.5\ntry-tap Button_Gift\nwait 0.6\ntry-tap Button_Earn\nwait 0.8\ntry-tap Button_CloseAd\nwait 0.2\n"
    "try-tap Button_Close\ntry-tap Button_Play\nwait 3.5\ntry-tap Button_CloseHelp\n"
    "drag 240 840 240 700 1.5\ntry-tap Button_Take\ntry-tap Button_Answer_1\ntry-tap Button_Answer_2\n"
    "try-tap Button_Answer_0\nwait 2\ntry-tap Button_Close\ntry-tap Button_Build\ntry-tap Button_House\n"
    "try-tap Button_Back\ntry-tap Button_Home\nwait 5\n"
    "try-tap Button_Shop\ntry-tap Row2\ntry-tap Button_Back\ntry-tap Button_Play\nwait 4\nwait 1\n";

}  // namespace

int main(int argc, char** argv) {
  std::string game, work;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--game")
      game = argv[i + 1];
    else if (arg == "--work")
      work = argv[i + 1];
  }
  if (game.empty() || work.empty()) {
    std::fprintf(stderr, "usage: sumville_damaged_saves --game PATH --work DIR\n");
    return 2;
  }
  game = fs::absolute(game).string();
  fs::remove_all(work);
  fs::create_directories(work);
  work = fs::absolute(work).string();
  const std::string script = work + "/play.txt";
  std::ofstream(script) << kScript;
  ::chmod(work.c_str(), 0755);
  ::chmod(script.c_str(), 0644);

  int failures = 0, tried = 0;
  for (const Case& c : Cases()) {
    ++tried;
    const std::string caseDir = work + "/case" + std::to_string(tried);
    const std::string folder = caseDir + "/profile";
    fs::create_directories(folder);
    const std::string file = folder + "/" + kFile;
    c.make(folder, file);
    const std::map<std::string, std::string> before = Contents(folder);
    const bool nobody = c.asNobody && ::geteuid() == 0;
    if (nobody) {
      ::chown(caseDir.c_str(), kNobody, kNobody);
      ::chown(folder.c_str(), kNobody, kNobody);
    }
    if (c.lock) c.lock(folder);

    const Run run = Play(game, folder, script, c.asNobody);
    ::chmod(folder.c_str(), 0755);
    std::vector<std::string> problems;
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
      problems.push_back("the game did not start and play (status " + std::to_string(run.status) + ")");
    for (const char* fragment : c.says)
      if (run.err.find(fragment) == std::string::npos)
        problems.push_back(std::string("the log does not say ") + fragment);
    const long long plot = DumpNumber(run.out, "m_now_Number_Ground");
    const long long character = DumpNumber(run.out, "m_number_Character");
    const long long money = DumpNumber(run.out, "m_now_Money");
    if (plot < 1 || plot > 5) problems.push_back("the plot is " + std::to_string(plot));
    if (character < 0 || character > 5) problems.push_back("the character is " + std::to_string(character));
    // Within what the game keeps after a load (+-2e9) plus this session's few changes: no wrap.
    if (money < -2000010000LL || money > 2000010000LL) problems.push_back("the money is " + std::to_string(money));

    const std::map<std::string, std::string> after = Contents(folder);
    // The moved-aside database (a file, or a folder that stood in its place), not its sidecars.
    std::string aside;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const bool sidecar = name.find("-wal") != std::string::npos || name.find("-shm") != std::string::npos ||
                           name.find("-journal") != std::string::npos;
      if (name.rfind(std::string(kFile) + ".damaged-", 0) == 0 && !sidecar) aside = name;
    }
    switch (c.outcome) {
      case Outcome::MovedAside:
        if (aside.empty()) {
          problems.push_back("nothing was moved aside");
        } else {
          for (const auto& [name, bytes] : before) {
            if (name.size() >= 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
            const std::string moved = aside + name.substr(std::string(kFile).size());
            if (!after.count(moved) || after.at(moved) != bytes)
              problems.push_back(name + " was not kept byte for byte as " + moved);
          }
        }
        break;
      case Outcome::Kept:
        if (!aside.empty()) problems.push_back("a file of our own format was moved aside as " + aside);
        break;
      case Outcome::LeftUntouched:
        if (after != before) problems.push_back("the file it could neither use nor move was changed");
        break;
    }
    const std::string firstLine = run.err.substr(0, run.err.find('\n'));
    std::printf("damaged save %-42s %s%s\n", (std::string(c.name) + ":").c_str(),
                problems.empty() ? "started and played; " : "FAILED; ",
                c.says.empty() ? "nothing to report" : firstLine.substr(0, 200).c_str());
    for (const std::string& problem : problems) std::printf("  DAMAGED SAVES FAILURE: %s\n", problem.c_str());
    if (!problems.empty()) {
      ++failures;
      std::printf("  stderr:\n%s\n", run.err.substr(0, 4000).c_str());
    }
  }
  std::printf("damaged saves: %d kinds tried, %d failed\n", tried, failures);
  return failures == 0 ? 0 : 1;
}
