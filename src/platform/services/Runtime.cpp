#include "platform/services/Runtime.h"

#include <algorithm>
#include <utility>  // Required for: std::move

#include "platform/services/MemoryPreferenceStore.h"

namespace sv {
namespace {

// Installed runtimes and scoped activations, the current one last. Never destroyed (nor is the
// process default), so that a static's destructor may still log or read a preference at exit.
std::vector<Runtime*>& CurrentStack() {
  static auto* stack = new std::vector<Runtime*>();
  return *stack;
}

void RemoveLast(std::vector<Runtime*>& stack, Runtime* runtime) {
  auto found = std::find(stack.rbegin(), stack.rend(), runtime);
  if (found != stack.rend()) stack.erase(std::next(found).base());
}

}  // namespace

Runtime::Runtime(ProcessDefault) : m_preferences(std::make_unique<MemoryPreferenceStore>()) {}

Runtime::Runtime(std::optional<uint64_t> seed) : Runtime(ProcessDefault{}) {
  if (seed) m_random.seed(*seed);
  CurrentStack().push_back(this);
}

Runtime::~Runtime() {
  auto& stack = CurrentStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  for (DebugLog::Capture* capture : m_captures) capture->m_runtime = nullptr;
}

Runtime& Runtime::Current() {
  static Runtime* const processDefault = new Runtime(ProcessDefault{});
  const auto& stack = CurrentStack();
  return stack.empty() ? *processDefault : *stack.back();
}

void Runtime::usePreferences(std::unique_ptr<PreferenceStore> store) {
  m_preferences = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

Runtime::Active::Active(Runtime& runtime) : m_runtime(&runtime) { CurrentStack().push_back(m_runtime); }

Runtime::Active::~Active() { RemoveLast(CurrentStack(), m_runtime); }

}  // namespace sv
