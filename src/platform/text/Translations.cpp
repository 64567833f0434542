#include "platform/text/Translations.h"

namespace sv {
namespace {
TextTransform g_transform = nullptr;
std::string Shown(std::string_view text) { return g_transform ? g_transform(text) : std::string(text); }
}  // namespace

void TransformTextsForTests(TextTransform transform) { g_transform = transform; }

std::string Tr(std::string_view english) { return Shown(english); }

std::string TrC(std::string_view /*context*/, std::string_view english) { return Shown(english); }

std::string TrN(std::string_view singular, std::string_view plural, int64_t count) {
  return Shown(count == 1 ? singular : plural);
}

std::string TrCN(std::string_view /*context*/, std::string_view singular, std::string_view plural, int64_t count) {
  return TrN(singular, plural, count);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '{') {
      const size_t close = text.find('}', at);
      if (close != std::string_view::npos && close > at + 1 && close - at <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t i = at + 1; i < close; ++i) {
          if (text[i] < '0' || text[i] > '9') digits = false;
          else index = index * 10 + static_cast<size_t>(text[i] - '0');
        }
        if (digits && index >= 1 && index <= values.size()) {
          filled += *(values.begin() + (index - 1));
          at = close;
          continue;
        }
      }
    }
    filled += text[at];
  }
  return filled;
}

// Placeholders until the compiled catalogues land.
bool UseLanguage(std::string_view tag) { return tag == "en"; }
std::string CurrentLanguage() { return "en"; }
uint32_t TextsVersion() { return 0; }

std::string PickLanguage(const std::vector<std::string>& /*preferences*/, const std::vector<std::string>& /*offered*/,
                         std::string_view fallback) {
  return std::string(fallback);
}

}  // namespace sv
