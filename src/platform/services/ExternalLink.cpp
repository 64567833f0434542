/*
 * Checks a link's characters and scheme, returning the first problem found as a phrase.
 */
#include "platform/services/ExternalLink.h"

namespace sv {

std::string LinkProblem(std::string_view url) {
  if (url.empty()) return "it is empty";
  // Without the cast, UTF-8 bytes would be negative where char is signed and count as control
  // characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it holds a control character";
  // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(url.front())) return "it does not start with a scheme such as \"https:\"";
  for (char c : url) {
    if (c == ':') return {};
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
      return "it does not start with a scheme such as \"https:\"";
  }
  return "it does not start with a scheme such as \"https:\"";
}

}  // namespace sv
