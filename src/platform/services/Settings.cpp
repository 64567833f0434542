#include "platform/services/Settings.h"

#include <cstdlib>  // Required for: getenv

namespace sv {

std::string Settings::VariableFor(std::string_view name) {
  std::string variable = "SUMVILLE_";
  for (char c : name) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool keep = lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    variable += lower ? static_cast<char>(c - 'a' + 'A') : (keep ? c : '_');
  }
  return variable;
}

std::string Settings::Get(std::string_view name, std::string_view def) {
  const char* value = std::getenv(VariableFor(name).c_str());
  if (value != nullptr && *value != '\0') return value;
  return std::string(def);
}

namespace settings {

std::string ApplicationId() { return Settings::Get(kApplicationId, kApplicationIdDefault); }

bool IsValidApplicationId(std::string_view id) {
  int segments = 0;
  size_t start = 0;
  while (true) {
    const size_t dot = id.find('.', start);
    const std::string_view segment = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (segment.empty()) return false;
    const char first = segment.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) return false;
    }
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

}  // namespace settings
}  // namespace sv
