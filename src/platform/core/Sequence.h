// Timed sequences: a list of steps that runs across frames on game time, owned by a component
// (it dies with it) and stoppable by it. The first steps run at once inside startSequence, up
// to the first wait; the rest run in the frame's sequence stage.
//
//   Sequence()
//       .then([&] { loadingScreen.setActive(true); })
//       .waitUntil([&] { return load->progress() >= 0.9f; })
//       .waitSeconds(1.0f)
//       .then([&] { load->allowActivation(); });
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sv {

using SequenceId = uint64_t;

class Sequence {
 public:
  // What a step asks for once it has run.
  struct Resume {
    enum class Kind { NextStepNow, NextStepNextFrame, NextStepAfterSeconds, SameStepNextFrame, Stop };
    Kind kind = Kind::NextStepNow;
    float seconds = 0.0f;
  };
  using Step = std::function<Resume()>;

  Sequence& then(std::function<void()> action);
  Sequence& waitFrame();
  Sequence& waitSeconds(float gameSeconds);
  // Checked at once, then once per frame, until true.
  Sequence& waitUntil(std::function<bool()> condition);
  // body runs at once and then once per frame while it returns true.
  Sequence& repeatEachFrame(std::function<bool()> body);
  Sequence& step(Step custom);

  bool empty() const { return m_steps.empty(); }
  size_t size() const { return m_steps.size(); }
  const Step& stepAt(size_t index) const { return m_steps[index]; }

 private:
  std::vector<Step> m_steps;
};

}  // namespace sv
