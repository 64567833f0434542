// A stand-in for another language's catalogue while a test lives: the texts listed below come
// back in their "translation" (numbers moved about as a translator may move them), every other
// looked-up text in guillemets. A text shown without the lookup stays bare English, and a number
// glued on beside the lookup lands outside the words: both show as a plain mismatch.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/Translations.h"

namespace sv::testing {

// How the pretend language shows a text it has no entry for.
inline std::string Marked(std::string_view english) { return "\xC2\xAB" + std::string(english) + "\xC2\xBB"; }

class PretendLanguage {
 public:
  PretendLanguage() { TransformTextsForTests(&Pretend); }
  ~PretendLanguage() { TransformTextsForTests(nullptr); }
  PretendLanguage(const PretendLanguage&) = delete;
  PretendLanguage& operator=(const PretendLanguage&) = delete;

 private:
  static std::string Pretend(std::string_view english) {
    struct Entry {
      std::string_view english, other;
    };
    static constexpr Entry kEntries[] = {
        {"{1} of {2} right!", "{2}: {1} ok!"},
        {"Time: {1}", "{1} s"},
        {"Reward: {1}$", "$ {1} +"},
        {"Reward: {1}", "+{1}"},
        {"The answer is {1}.", "= {1} !"},
    };
    for (const Entry& entry : kEntries)
      if (entry.english == english) return std::string(entry.other);
    return Marked(english);
  }
};

}  // namespace sv::testing
