#include "platform/text/SystemLanguages.h"

#include <cstdlib>

namespace sv {

std::vector<std::string> SystemLanguages() {
  return PosixLanguagePreferences([](std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return std::string(value ? value : "");
  });
}

}  // namespace sv
