/*
 * Runs one set of behaviour checks against whatever store a harness supplies: round trips, absent
 * keys, reads of the wrong kind, overwrites with a sorted listing, and several keys written in one
 * call. Tests reach the store through the fixture, which makes a new harness for each test. Checks
 * that must also hold for saved data run once after writing and again when reopen() returns true.
 * The in-memory store is plugged in at the end as a backend without saved data, so it skips those
 * second passes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/PreferenceStoreContract.h"

namespace sv::test {
namespace {

struct IntCase {
  std::string key;
  int32_t value;
};

struct TextCase {
  std::string key;
  std::string value;
};

// Keys and values that trip up quoting, encoding and prefix handling in a backend.
const std::vector<IntCase> kInts = {
    {"coins", 42},
    {"zero", 0},
    {"minus one", -1},
    {"largest", INT32_MAX},
    {"smallest", INT32_MIN},
    {"", 7},
    {"'; DROP TABLE preferences; --", 13},
    {"sumville:nested", 5},
    {"Grüße 🙂", 99},
};

// Keys here must differ from those in kInts: both lists go into one store before anything is
// checked, so a shared key would end up as text and fail its integer check.
const std::vector<TextCase> kTexts = {
    {"name", "Anna"},
    {"empty", ""},
    {"looks like a number", "42"},
    {"looks encoded", "i:7"},
    {"quotes", "it's \"quoted\" '); DELETE FROM preferences; --"},
    {"unicode", "Grüße 👋 日本"},
    {"two lines", "first\nsecond"},
    {"long", std::string(10000, 'x')},
};

TEST_P(PreferenceStoreContract, ValuesRoundTripInBothKinds) {
  for (const IntCase& c : kInts) store().writeInt(c.key, c.value);
  for (const TextCase& c : kTexts) store().writeString(c.key, c.value);

  // Calls store() anew for each read, because a harness may hand out a different object after
  // reopen().
  const auto check = [&](const char* when) {
    for (const IntCase& c : kInts) {
      EXPECT_EQ(store().readInt(c.key), c.value) << when << ", key \"" << c.key << '"';
      EXPECT_TRUE(store().hasKey(c.key)) << when << ", key \"" << c.key << '"';
    }
    for (const TextCase& c : kTexts) {
      EXPECT_EQ(store().readString(c.key), c.value) << when << ", key \"" << c.key << '"';
      EXPECT_TRUE(store().hasKey(c.key)) << when << ", key \"" << c.key << '"';
    }
  };
  check("after writing");
  if (reopen()) check("after reopening");
}

TEST_P(PreferenceStoreContract, AbsentKeysReadAsAbsentQuietly) {
  store().writeInt("coins", 5);
  store().writeString("name", "Anna");
  // Starts after the two writes, so the final check covers only what the lookups log.
  DebugLog::Capture log;
  // Near misses of stored keys: a backend matching by prefix or case would find them.
  for (const char* key : {"coin", "coinsx", "Coins", "coins ", "", "nam", "sumville:coins"}) {
    EXPECT_EQ(store().readInt(key), std::nullopt) << key;
    EXPECT_EQ(store().readString(key), std::nullopt) << key;
    EXPECT_FALSE(store().hasKey(key)) << key;
  }
  EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_P(PreferenceStoreContract, WrongKindReadsAsAbsentWithOneLineNamingTheKey) {
  store().writeInt("coins", 5);
  store().writeString("answer", "42");  // a text that looks like a number is still a text
  store().writeString("name", "Anna");

  const auto check = [&](const char* when) {
    struct Case {
      const char* key;
      bool storedAsInt;
    };
    for (const Case& c : {Case{"coins", true}, Case{"answer", false}, Case{"name", false}}) {
      // A new capture for each case, so the expected single line belongs to this one read.
      DebugLog::Capture log;
      if (c.storedAsInt) {
        EXPECT_EQ(store().readString(c.key), std::nullopt) << when << ", " << c.key;
      } else {
        EXPECT_EQ(store().readInt(c.key), std::nullopt) << when << ", " << c.key;
      }
      EXPECT_EQ(log.lines().size(), 1u) << when << ", " << c.key << ":\n" << log.text();
      EXPECT_EQ(log.count(std::string("\"") + c.key + "\""), 1u) << when << ":\n" << log.text();
      EXPECT_TRUE(store().hasKey(c.key)) << when << ", " << c.key;
    }
    // The refused reads must leave the stored values as they were.
    EXPECT_EQ(store().readInt("coins"), 5) << when;
    EXPECT_EQ(store().readString("answer"), "42") << when;
    EXPECT_EQ(store().readString("name"), "Anna") << when;
  };
  check("after writing");
  if (reopen()) check("after reopening");
}

TEST_P(PreferenceStoreContract, EntriesAreSortedByKeyAndFollowOverwrites) {
  store().writeInt("b", 2);
  store().writeString("a", "x");
  store().writeInt("c", 3);
  store().writeInt("a", 1);         // text becomes a number
  store().writeString("b", "two");  // number becomes a text
  store().writeInt("B", 9);
  store().writeString("aa", "y");
  store().writeInt("c", 4);

  // Eight writes leave five entries, since a, b and c are each written twice and the later kind
  // and value win. Uppercase B (66) sorts ahead of lowercase a (97), and a comes before the longer
  // aa.
  const std::vector<PreferenceEntry> expected = {
      {"B", PreferenceKind::Int, 9, ""},      {"a", PreferenceKind::Int, 1, ""},
      {"aa", PreferenceKind::String, 0, "y"}, {"b", PreferenceKind::String, 0, "two"},
      {"c", PreferenceKind::Int, 4, ""},
  };
  EXPECT_EQ(store().entries(), expected);
  EXPECT_EQ(store().readString("a"), std::nullopt);
  EXPECT_EQ(store().readInt("b"), std::nullopt);
  if (reopen()) {
    EXPECT_EQ(store().entries(), expected) << "after reopening";
  }
}

TEST_P(PreferenceStoreContract, AUnitOfSeveralKeysReadsBackWholeAndSurvivesAReopen) {
  // Written on its own first, so the unit has to replace a value (100 becomes 40) as well as add
  // new keys.
  store().writeInt("coins", 100);
  store().writeAll({{"coins", PreferenceKind::Int, 40, ""},
                    {"house", PreferenceKind::String, 0, "newhouse"},
                    {"tree", PreferenceKind::String, 0, ""}});
  const auto check = [&](const char* when) {
    EXPECT_EQ(store().readInt("coins"), 40) << when;
    EXPECT_EQ(store().readString("house"), "newhouse") << when;
    // An empty text counts as present: it reads back as "", not as nullopt.
    EXPECT_EQ(store().readString("tree"), "") << when;
  };
  check("after writing");
  if (reopen()) check("after reopening");
}

class MemoryHarness : public StoreHarness {
 public:
  PreferenceStore& store() override { return store_; }
  bool reopen() override { return false; }

 private:
  MemoryPreferenceStore store_;
};

// BackendName makes "Memory" part of each test's name, so a backend's name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Memory, PreferenceStoreContract,
                         ::testing::Values(StoreBackend{"Memory", [] { return std::make_unique<MemoryHarness>(); }}),
                         BackendName);

}  // namespace
}  // namespace sv::test
