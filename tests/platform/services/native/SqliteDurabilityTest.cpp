#include <gtest/gtest.h>
#include <signal.h>    // Required for: kill
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, pipe

#include <random>
#include <string>

#include "platform/services/native/ServicesTestSupport.h"
#include "platform/services/native/SqlitePreferenceStore.h"

namespace sv::test {
namespace {

// The child's side: counts up from what the store holds, writing the counter and then a label,
// and reports each value on the pipe only after both writes returned. Killed, never returns.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int report) {
  auto store = SqlitePreferenceStore::Open(folder);
  int32_t next = store->healthy() ? store->readInt("counter").value_or(0) : -1;
  if (next < 0) {
    (void)::write(report, &next, sizeof next);
    ::_exit(1);
  }
  for (;;) {
    ++next;
    store->writeInt("counter", next);
    store->writeString("label", "value " + std::to_string(next));
    if (::write(report, &next, sizeof next) != sizeof next) ::_exit(1);
  }
}

int32_t ReadValue(int from, bool& ended) {
  int32_t value = 0;
  ssize_t got;
  do {
    got = ::read(from, &value, sizeof value);
  } while (got < 0 && errno == EINTR);
  ended = got != sizeof value;  // 4-byte pipe writes are atomic: never half a value
  return value;
}

TEST(SqliteStoreDurability, EveryReturnedWriteSurvivesAKillAtARandomMoment) {
  TempFolder folder;
  std::mt19937 timing(20240601);  // fixed, so a failure replays with the same kill offsets
  int32_t stored = 0;             // the counter found after the previous kill
  int32_t storedLabel = 0;        // and the label's number
  int reportsSeen = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      WriteUntilKilled(folder.path(), channel[1]);
    }
    ::close(channel[1]);

    // Even rounds kill inside the write loop; odd ones may also hit the open and its recovery.
    int32_t lastReported = 0;  // nothing reported yet this round
    bool ended = false;
    if (round % 2 == 0) {
      lastReported = ReadValue(channel[0], ended);
      ASSERT_FALSE(ended) << "the child stopped before its first write";
      ASSERT_GT(lastReported, 0) << "the child could not open the store";
      ++reportsSeen;
      ::usleep(1000 + timing() % 40000);
    } else {
      ::usleep(timing() % 5000);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: status " << status;
    for (;;) {
      const int32_t value = ReadValue(channel[0], ended);
      if (ended) break;
      ASSERT_GT(value, 0) << "the child could not open the store";
      lastReported = value;
      ++reportsSeen;
    }
    ::close(channel[0]);

    // At most one write can have landed without being reported: the one the kill cut short.
    const int32_t attempted = std::max(stored, lastReported) + 1;
    auto store = SqlitePreferenceStore::Open(folder.path());
    ASSERT_TRUE(store->healthy()) << store->description();
    const int32_t counter = store->readInt("counter").value_or(0);
    EXPECT_GE(counter, lastReported);
    EXPECT_GE(counter, stored);
    EXPECT_LE(counter, attempted);
    const std::string label = store->readString("label").value_or("value 0");
    ASSERT_EQ(label.rfind("value ", 0), 0u) << label;
    const int32_t labelled = std::stoi(label.substr(6));
    // The label of a value is written after its counter, and reported after both.
    EXPECT_GE(labelled, lastReported);
    EXPECT_GE(labelled, storedLabel);
    EXPECT_LE(labelled, counter);
    stored = counter;
    storedLabel = labelled;
  }
  EXPECT_GE(reportsSeen, 15) << "too few writes happened to test anything";
}

}  // namespace
}  // namespace sv::test
