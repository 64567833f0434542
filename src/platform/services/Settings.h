// Settings a publisher changes without a rebuild (application id, ad unit ids): each has a
// built-in default that an environment variable SUMVILLE_<NAME> overrides, NAME being the
// setting's name in capitals ("app_id" -> SUMVILLE_APP_ID). On the web there is no process
// environment, so the defaults serve.
#pragma once

#include <string>
#include <string_view>

namespace sv {

class Settings {
 public:
  // The value of SUMVILLE_<NAME> when it is set and not empty, else `def`. Reads the
  // environment on every call (cheap; nothing calls it per frame).
  static std::string Get(std::string_view name, std::string_view def);

  // The environment variable that overrides a setting: "app_id" -> "SUMVILLE_APP_ID".
  static std::string VariableFor(std::string_view name);
};

namespace settings {

// The game's application id in the stores: the store link names it.
inline constexpr std::string_view kApplicationId = "app_id";
inline constexpr std::string_view kApplicationIdDefault = "com.sumville.mathtown";

// The game's application id, as configured (not yet checked).
std::string ApplicationId();

// Whether `id` is a well-formed package name: two or more segments joined by dots, each made of
// ASCII letters, digits and underscores and starting with a letter ("com.sumville.mathtown").
// Anything else (spaces, slashes, '&', '?', an empty segment) could change what a link built
// from it points at.
bool IsValidApplicationId(std::string_view id);

}  // namespace settings
}  // namespace sv
