#include "platform/text/SystemLanguages.h"

#include <algorithm>

#include <emscripten.h>  // Required for: EM_JS

namespace sv {
namespace {

// clang-format off
// The browser's languages, one a line, most wanted first (navigator.language when the list is
// missing); the length needed, and the text when it fits in `capacity`.
EM_JS(int, sv_browser_languages, (char* buffer, int capacity), {
  try {
    if (typeof navigator === 'undefined') return 0;
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    var text = Array.prototype.join.call(list, '\n');
    var size = lengthBytesUTF8(text);
    if (size < capacity) stringToUTF8(text, buffer, capacity);
    return size;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::vector<std::string> SystemLanguages() {
  std::string text(512, '\0');
  const int size = sv_browser_languages(text.data(), static_cast<int>(text.size()));
  if (size <= 0 || size >= static_cast<int>(text.size())) return {};
  text.resize(static_cast<size_t>(size));
  std::vector<std::string> languages;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    if (end > from) languages.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return languages;
}

}  // namespace sv
