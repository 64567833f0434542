// Small components that record their hooks, for the core's ordering tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sv::testing {

// Every hook appends "<name>.<hook>" to a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference, so several recorders can write into one list and the order
  // between them shows.
  Recorder(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  int frames = 0;
  int physicsSteps = 0;
  int lateFrames = 0;
  std::vector<std::string> contacts;

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onFrame() override {
    // Notes the first frame alone, which keeps the journal short enough to compare whole; the
    // counter goes on for each frame.
    if (frames++ == 0) note("frame");
  }
  void onPhysicsStep() override { ++physicsSteps; }
  void onLateFrame() override { ++lateFrames; }
  void onContact(const Contact& contact) override { contacts.push_back(contact.otherTag); }
  void onRemove() override { note("remove"); }

 private:
  void note(const char* hook) { m_journal.push_back(m_name + "." + hook); }
  std::vector<std::string>& m_journal;
  std::string m_name;
};

// Counts calls of a method that may be called by name.
class Alarm : public Component {
 public:
  int rings = 0;
  void Ring() { ++rings; }
  // Asks for a name that namedMethods does not list.
  void callUnknown() { callLater("NoSuchMethod", 1.0f); }

 protected:
  std::span<const NamedMethod> namedMethods() const override {
    // Static because the returned span only points at the array, which must still exist after the
    // call.
    static const NamedMethod methods[] = {CallableByName<&Alarm::Ring>("Ring")};
    return methods;
  }
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(World& world, int frames, float seconds = kFrame) {
  for (int i = 0; i < frames; ++i) world.advance(seconds);
}

inline void RunSeconds(World& world, float seconds) {
  // Adding 0.5 rounds to the nearest frame: 1.45 s is 87 frames, where a quotient a hair below 87
  // would otherwise be cut to 86.
  RunFrames(world, static_cast<int>(seconds / kFrame + 0.5f));
}

}  // namespace sv::testing
