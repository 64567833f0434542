// The running game: every scene object, the frame loop, game time, scenes, delayed calls and
// timed sequences. One thread runs it all.
//
// A frame (advance) does, in order:
//   1. start: components that are active and enabled and have not started get onStart, once,
//      in creation order;
//   2. physics: scaled frame time is accumulated and spent in fixed steps of the physics step
//      length (0.02 s): each step runs onPhysicsStep, then the services' physics world step
//      (which delivers contacts through deliverContact);
//   3. input: the services' input stage (taps reach buttons here), then onFrame;
//   4. delayed calls and timed sequences that are due on game time;
//   5. onLateFrame;
//   6. end of frame: requested removals take effect (onDisable, onRemove, children first),
//      then a pending scene change.
// Hooks skip components that have not started yet (they start in the next frame's stage 1) and
// anything whose removal was requested. Loops run over a snapshot, so a hook may create or
// remove objects safely. Stages 1 to 5 visit only components with frame hooks: plain data
// (models, widgets, colliders: Component::hasFrameHooks) costs a frame nothing.
//
// Creation: inside a clone or scene build the creation hooks (onCreate, then onEnable when
// active) run when the build ends, before the call returns; outside a build at once.
//
// A world keeps its own handle table (its Refs mean nothing to another world) and is bound to
// one Runtime, its preference store, random sequence and log captures: the one current when the
// world is made, unless it is given one. Frames, builds, clones and scene loads make that
// runtime current while they run, so hooks reach this world's store whichever world came last.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/services/Runtime.h"

namespace sv {

class World;

// An engine subsystem that lives as long as its world (widgets, physics, touches).
class WorldService {
 public:
  explicit WorldService(World& world) : m_world(world) {}
  virtual ~WorldService() = default;
  World& world() const { return m_world; }

  virtual void onInputStage() {}
  virtual void onPhysicsWorldStep(float /*seconds*/) {}
  virtual void onSceneReplaced() {}

 private:
  World& m_world;
};

// A scene being prepared in the background. Its objects are not built (no creation hook runs)
// until activation is allowed and the load has reached 0.9.
class SceneLoad {
 public:
  float progress() const { return m_progress; }
  bool isDone() const { return m_done; }
  void allowActivation() { m_activationAllowed = true; }
  bool activationAllowed() const { return m_activationAllowed; }
  const std::string& sceneName() const { return m_sceneName; }

 private:
  friend class World;
  std::string m_sceneName;
  int m_framesPrepared = 0;
  float m_progress = 0.0f;
  bool m_activationAllowed = false;
  bool m_done = false;
  bool m_abandoned = false;
};

class World {
 public:
  // Bound to the current runtime, or to `runtime`; either must outlive the world.
  World();
  explicit World(Runtime& runtime);
  ~World();  // takes everything apart without running hooks
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  SceneObject& create(std::string name, Node* parent = nullptr);
  // As the template stands: its own placement, no parent.
  SceneObject& clone(const Template& from);
  // Under a parent, keeping the template's local placement (interface panels).
  SceneObject& clone(const Template& from, Node* parent);
  // At a world position and rotation, then under a parent keeping that world placement.
  SceneObject& clone(const Template& from, Vec3 position, Quat rotation, Node* parent = nullptr);
  // Runs fn with creation hooks held back until it returns (scene builders and fixtures).
  void build(const std::function<void()>& fn);
  // Live objects (removal not requested), in creation order.
  std::vector<SceneObject*> objects() const;
  // The first live object with that name, or nullptr. Linear: for tools and tests.
  SceneObject* findObject(std::string_view name) const;

  // --- frame ---
  void advance(float frameSeconds);
  uint64_t frameCount() const { return m_frameCount; }

  // --- time ---
  float deltaTime() const { return m_deltaTime; }  // this frame, scaled
  float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  double time() const { return m_time; }  // game seconds so far, scaled
  double unscaledTime() const { return m_unscaledTime; }
  float timeScale() const { return m_timeScale; }
  void setTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
  float physicsStepLength() const { return m_physicsStep; }
  void setPhysicsStepLength(float seconds) { m_physicsStep = seconds > 0.0f ? seconds : m_physicsStep; }

  // --- scenes ---
  void registerScene(int buildIndex, std::string name, std::function<void(World&)> build);
  bool hasScene(int buildIndex) const;
  bool hasScene(std::string_view name) const;
  // Replaces every object that does not survive scene changes, at the end of this frame.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  // Prepares a scene; progress reaches 0.9 after the preparation frames and the scene
  // replaces the current one at the end of the first frame in which activation is allowed.
  std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
  // How many frames a background load takes to prepare (at least 1).
  void setPreparationFrames(int frames) { m_preparationFrames = frames < 1 ? 1 : frames; }
  // Replaces the scene at once; only outside a frame (start-up, tests).
  void loadSceneNow(int buildIndex);
  void loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return m_sceneName; }
  int sceneBuildIndex() const { return m_sceneBuildIndex; }
  // True from a loadScene call until the end of the frame replaces the scene: what is on
  // screen is on its way out.
  bool sceneChangePending() const { return m_pendingScene != nullptr; }

  // --- services ---
  Runtime& runtime() const { return m_runtime; }
  // The world's service of type T (constructed with World&) on first use.
  template <class T>
  T& service() {
    for (auto& [type, instance] : m_services)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*instance);
    auto created = std::make_unique<T>(*this);
    T& result = *created;
    m_services.emplace_back(std::type_index(typeid(T)), std::move(created));
    return result;
  }

  // Runs onContact on the object's started, active components.
  void deliverContact(SceneObject& object, const Contact& contact);

 private:
  friend class SceneObject;
  friend class Component;

  struct SceneEntry {
    int buildIndex;
    std::string name;
    std::function<void(World&)> build;
  };
  struct DelayedCall {
    Ref<Component> target;
    const NamedMethod* method;
    double due;
    uint64_t order;
  };
  struct RunningSequence {
    Ref<Component> owner;
    Sequence sequence;
    size_t stepIndex = 0;
    double resumeAt = 0.0;
    uint64_t resumeFrame = 0;
    bool stopped = false;
  };
  class BuildScope;

  // component life
  void attached(Component& component);
  void runCreation(Component& component);
  void requestRemoval(SceneObject& object);
  void requestRemoval(Component& component);
  void addDelayedCall(Component& owner, const NamedMethod& method, float seconds);
  bool hasDelayedCall(const Component& owner, std::string_view method) const;
  SequenceId startSequence(Component& owner, Sequence sequence);
  void stopSequence(SequenceId id);
  void stopSequencesOf(const Component& owner);

  // frame stages
  std::vector<Component*> liveComponents() const;
  void runStarts();
  void runPhysics();
  void runDelayedCalls();
  void runSequences();
  void resumeSequence(SequenceId id, RunningSequence& running);
  void flushRemovals();
  void destroyTree(SceneObject& root);
  void endFrame();
  void progressBackgroundLoads();

  // scenes
  const SceneEntry* findScene(int buildIndex) const;
  const SceneEntry* findScene(std::string_view name) const;
  void replaceScene(const SceneEntry& entry);

  Runtime& m_runtime;
  HandleTable m_handles;  // before the objects: they give their handles back as they go
  std::vector<std::unique_ptr<SceneObject>> m_objects;
  uint64_t m_objectsCreated = 0;
  std::vector<Component*> m_components;  // creation order
  std::vector<Component*> m_framed;      // those with frame hooks, creation order
  std::vector<Component*> m_pendingCreation;
  int m_buildDepth = 0;
  std::vector<SceneObject*> m_objectRemovals;
  std::vector<Component*> m_componentRemovals;

  std::vector<DelayedCall> m_delayedCalls;
  uint64_t m_delayedCallOrder = 0;
  std::map<SequenceId, std::unique_ptr<RunningSequence>> m_sequences;
  SequenceId m_nextSequenceId = 1;

  std::vector<SceneEntry> m_scenes;
  const SceneEntry* m_pendingScene = nullptr;
  std::vector<std::shared_ptr<SceneLoad>> m_backgroundLoads;
  int m_preparationFrames = 1;
  std::string m_sceneName;
  int m_sceneBuildIndex = -1;

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> m_services;

  uint64_t m_frameCount = 0;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  float m_timeScale = 1.0f;
  float m_physicsStep = 0.02f;
  double m_physicsAccumulator = 0.0;
  bool m_inFrame = false;
};

}  // namespace sv
