#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/native/ProfileFolder.h"

namespace sv {
namespace {

// Sets (or, with nullptr, unsets) a variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(ProfileFolder, OptionThenEnvironmentThenXdgThenHome) {
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountHome = std::string(account->pw_dir) + "/.local/share/sumville";
  struct Case {
    const char* option;
    const char* profile;  // SUMVILLE_PROFILE; nullptr = unset
    const char* xdg;      // XDG_DATA_HOME
    const char* home;     // HOME
    std::string expected;
  };
  const Case cases[] = {
      {"/opt/kid", "/env/profile", "/xdg", "/home/a", "/opt/kid"},
      {"", "/env/profile", "/xdg", "/home/a", "/env/profile"},
      {"", "", "/xdg", "/home/a", "/xdg/sumville"},  // empty counts as unset
      {"", nullptr, "/xdg", "/home/a", "/xdg/sumville"},
      {"", nullptr, "relative/data", "/home/a", "/home/a/.local/share/sumville"},
      {"", nullptr, "", "/home/a", "/home/a/.local/share/sumville"},
      {"", nullptr, nullptr, "/home/a", "/home/a/.local/share/sumville"},
      {"", nullptr, nullptr, nullptr, accountHome},
      {"", nullptr, nullptr, "", accountHome},
  };
  for (const Case& c : cases) {
    ScopedEnv profile("SUMVILLE_PROFILE", c.profile);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ProfileFolder(c.option), c.expected)
        << "option '" << c.option << "', SUMVILLE_PROFILE " << (c.profile ? c.profile : "unset") << ", XDG_DATA_HOME "
        << (c.xdg ? c.xdg : "unset") << ", HOME " << (c.home ? c.home : "unset");
  }
}

}  // namespace
}  // namespace sv
