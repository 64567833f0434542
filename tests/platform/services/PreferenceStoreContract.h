// The rules every preference store keeps, written once and run over each backend: this file's
// tests live in PreferenceStoreContractTest.cpp, and each backend's test file instantiates them
// with INSTANTIATE_TEST_SUITE_P(Backend, PreferenceStoreContract, ...).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/services/PreferenceStore.h"

namespace sv {

// Readable failure messages for entries() comparisons.
inline void PrintTo(const PreferenceEntry& entry, std::ostream* out) {
  *out << '"' << entry.key << "\": ";
  if (entry.kind == PreferenceKind::Int) {
    *out << entry.intValue;
  } else {
    *out << "text \"" << entry.stringValue << '"';
  }
}

}  // namespace sv

namespace sv::test {

// A backend under test: its store, and for a backend that keeps values, a way to close it and
// open it again from what it saved.
class StoreHarness {
 public:
  virtual ~StoreHarness() = default;
  virtual PreferenceStore& store() = 0;
  // False when the backend keeps nothing between stores (then the reopen checks are skipped).
  virtual bool reopen() = 0;
};

struct StoreBackend {
  const char* name;
  std::function<std::unique_ptr<StoreHarness>()> make;
};

inline std::string BackendName(const ::testing::TestParamInfo<StoreBackend>& info) { return info.param.name; }

class PreferenceStoreContract : public ::testing::TestWithParam<StoreBackend> {
 protected:
  void SetUp() override { harness_ = GetParam().make(); }
  PreferenceStore& store() { return harness_->store(); }
  bool reopen() { return harness_->reopen(); }

  std::unique_ptr<StoreHarness> harness_;
};

}  // namespace sv::test
