/*
 * Tries one source after another and returns at the first usable one; an empty string means
 * "nothing here" at each step.
 */
#include "platform/services/native/ProfileFolder.h"

#include <pwd.h>     // Required for: getpwuid (no HOME)
#include <unistd.h>  // Required for: getuid

#include <cstdlib>  // Required for: getenv

namespace sv {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // Building a std::string from getenv's null would be undefined behaviour.
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // getpwuid's record is static storage, so the path is copied out on return.
  if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) return account->pw_dir;
  return {};
}

}  // namespace

std::string ProfileFolder(std::string_view explicitFolder) {
  if (!explicitFolder.empty()) return std::string(explicitFolder);
  if (std::string profile = Env("SUMVILLE_PROFILE"); !profile.empty()) return profile;
  // front() needs a non-empty string, hence the order.
  if (std::string data = Env("XDG_DATA_HOME"); !data.empty() && data.front() == '/') {
    return data + "/sumville";
  }
  const std::string home = HomeFolder();
  // Otherwise the result would be "/.local/share/sumville", at the filesystem root.
  if (home.empty()) return {};
  return home + "/.local/share/sumville";
}

}  // namespace sv
