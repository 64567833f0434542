/*
 * Each builder call appends one closure, and the Resume it returns tells World::resumeSequence
 * whether to go on at once, wait, or run the same step again.
 */
#include "platform/core/Sequence.h"

#include <utility>

namespace sv {

using Kind = Sequence::Resume::Kind;

Sequence& Sequence::then(std::function<void()> action) {
  return step([action = std::move(action)] {
    action();
    return Resume{Kind::NextStepNow};
  });
}

Sequence& Sequence::waitFrame() {
  return step([] { return Resume{Kind::NextStepNextFrame}; });
}

Sequence& Sequence::waitSeconds(float gameSeconds) {
  return step([gameSeconds] { return Resume{Kind::NextStepAfterSeconds, gameSeconds}; });
}

Sequence& Sequence::waitUntil(std::function<bool()> condition) {
  return step([condition = std::move(condition)] {
    return condition() ? Resume{Kind::NextStepNow} : Resume{Kind::SameStepNextFrame};
  });
}

Sequence& Sequence::repeatEachFrame(std::function<bool()> body) {
  // True keeps the same step, the reverse of waitUntil; a body that first returns false has run
  // exactly once, and the next step follows in the same frame.
  return step([body = std::move(body)] {
    return body() ? Resume{Kind::SameStepNextFrame} : Resume{Kind::NextStepNow};
  });
}

Sequence& Sequence::step(Step custom) {
  m_steps.push_back(std::move(custom));
  return *this;
}

}  // namespace sv
