// What a running game reaches through the static service calls (Preferences, SharedRandom,
// DebugLog::Capture, Runtime::Current().clock()): its preference store, its shared random
// sequence, its clock and the log captures listening to it. Two runtimes in one process (two tests, the interface preview's screens, a
// second viewer) share none of it.
//
// Making a Runtime installs it: the static calls reach the newest live runtime until it is
// destroyed. A World binds to the runtime that is current when the world is made, and makes it
// current again for each of its frames, builds and clones, so that worlds on different
// runtimes may take turns. Before any runtime is made, a process default serves (an in-memory
// store and an entropy-seeded generator), so headless code needs no set-up.
//
//   Runtime runtime(seed);                        // a test: fresh store, seeded sequence
//   runtime.usePreferences(std::move(store));     // an app: its persistent store
//   World world;                                  // bound to `runtime`, which must outlive it
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/DebugLog.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/SharedRandom.h"

namespace sv {

class Runtime {
 public:
  // An empty in-memory store, no captures, a clock that follows the device, and a sequence seeded with `seed` (without one, from
  // time and entropy at its first draw). Current from here on.
  explicit Runtime(std::optional<uint64_t> seed = std::nullopt);
  // Closes its store. Captures still alive stop collecting.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the static calls reach now.
  static Runtime& Current();

  PreferenceStore& preferences() { return *m_preferences; }
  // Replaces the store (the old one is closed). Null installs a fresh in-memory store.
  void usePreferences(std::unique_ptr<PreferenceStore> store);
  RandomSequence& random() { return m_random; }
  Clock& clock() { return m_clock; }

  // Makes a runtime current for a scope, then gives back what was current before.
  class Active {
   public:
    explicit Active(Runtime& runtime);
    ~Active();
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

   private:
    Runtime* m_runtime;
  };

 private:
  friend class DebugLog;
  friend class DebugLog::Capture;
  struct ProcessDefault {};
  explicit Runtime(ProcessDefault);

  std::unique_ptr<PreferenceStore> m_preferences;
  RandomSequence m_random;
  Clock m_clock;
  std::vector<DebugLog::Capture*> m_captures;  // oldest first
};

}  // namespace sv
