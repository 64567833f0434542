// The texts' language belongs to the process, and a test that changes it (a picker tapped, a
// tour in Polish) must not leave the next one reading a gate's question in another language:
// every test starts in English, with no test transform, whatever ran before it in this process.
#include <gtest/gtest.h>

#include "platform/text/Translations.h"

namespace {

class EnglishBetweenTests : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*test*/) override {
    sv::TransformTextsForTests(nullptr);
    sv::UseLanguage("en");
  }
};

const bool kInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new EnglishBetweenTests);
  return true;
}();

}  // namespace
