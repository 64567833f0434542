#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace sv {
namespace {

// Game time is a sum of float frame times; a due time counts as reached within this margin.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Scopes nest through m_buildDepth: a clone inside a build takes the depth through 1, 2, 1, 0, and
// the drop to 0 runs the creation hooks of what was attached meanwhile, in attach order.
class World::BuildScope {
 public:
  explicit BuildScope(World& world) : m_world(world), m_active(world.m_runtime) { ++m_world.m_buildDepth; }
  ~BuildScope() {
    if (--m_world.m_buildDepth > 0) return;
    // Creation hooks may clone more objects; those run their own scopes.
    std::vector<Component*> pending = std::move(m_world.m_pendingCreation);
    m_world.m_pendingCreation.clear();
    // The hooks run at depth 0 over a local list, so a clone made by a hook fills
    // m_pendingCreation afresh and gets its own hooks run before it returns.
    for (Component* component : pending) m_world.runCreation(*component);
  }

 private:
  World& m_world;
  Runtime::Active m_active;  // the creation hooks reach this world's runtime
};

World::World() : World(Runtime::Current()) {}

World::World(Runtime& runtime) : m_runtime(runtime) {}

World::~World() {
  // No hooks: the components are simply taken apart, their handles read absent from here on.
  m_sequences.clear();
  m_delayedCalls.clear();
  // Both lists hold raw pointers to components that the objects own, so they are emptied before
  // m_objects.
  m_components.clear();
  m_framed.clear();
  m_objects.clear();
  m_services.clear();
}

// ---------------------------------------------------------------------------------------------
// objects

SceneObject& World::create(std::string name, Node* parent) {
  m_objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *m_objects.back();
  object.m_creationIndex = ++m_objectsCreated;
  if (parent) object.node().setParent(parent, false);
  return object;
}

SceneObject& World::clone(const Template& from) {
  if (!from) throw std::logic_error("clone: the template is empty; the scene must set it");
  BuildScope scope(*this);
  return from.build(*this);
}

SceneObject& World::clone(const Template& from, Node* parent) {
  if (!from) throw std::logic_error("clone: the template is empty; the scene must set it");
  BuildScope scope(*this);
  SceneObject& root = from.build(*this);
  // Parented while the scope is still open, so the creation hooks already see the final parent.
  if (parent) root.node().setParent(parent, false);
  return root;
}

SceneObject& World::clone(const Template& from, Vec3 position, Quat rotation, Node* parent) {
  if (!from) throw std::logic_error("clone: the template is empty; the scene must set it");
  BuildScope scope(*this);
  SceneObject& root = from.build(*this);
  // Detached first, so position and rotation are set with no parent involved; joining the parent
  // with true then keeps that world placement, where false would keep the local one.
  root.node().setParent(nullptr, false);
  root.node().setPosition(position);
  root.node().setRotation(rotation);
  if (parent) root.node().setParent(parent, true);
  return root;
}

// Inside an outer build or clone, the hooks wait for that outer scope to end, not just for fn to
// return.
void World::build(const std::function<void()>& fn) {
  BuildScope scope(*this);
  fn();
}

std::vector<SceneObject*> World::objects() const {
  std::vector<SceneObject*> live;
  live.reserve(m_objects.size());
  for (const auto& object : m_objects)
    if (!object->removalRequested()) live.push_back(object.get());
  return live;
}

SceneObject* World::findObject(std::string_view name) const {
  for (const auto& object : m_objects)
    if (!object->removalRequested() && object->name() == name) return object.get();
  return nullptr;
}

void World::attached(Component& component) {
  m_components.push_back(&component);
  // hasFrameHooks is read once here, so a later change of its answer does not move the component
  // in or out of the frame stages.
  if (component.hasFrameHooks()) m_framed.push_back(&component);
  if (m_buildDepth > 0)
    m_pendingCreation.push_back(&component);
  else
    runCreation(component);
}

void World::runCreation(Component& component) {
  // A component removed before its build ends gets no hooks: m_created stays false, and the
  // removal code skips components that were not created.
  if (component.m_created || component.m_removalRequested) return;
  component.m_created = true;
  component.onCreate();
  // Asked after onCreate, so a component that disables itself there gets no onEnable.
  // m_enableHookOn records that onEnable was given, and removal calls onDisable only when it is
  // set.
  if (component.isActiveAndEnabled() && !component.m_enableHookOn) {
    component.m_enableHookOn = true;
    component.onEnable();
  }
}

void World::requestRemoval(SceneObject& object) {
  if (object.m_removalRequested) return;
  // The whole tree reads as absent from now on.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* current = stack.back();
    stack.pop_back();
    if (!current->m_removalRequested) {
      current->m_removalRequested = true;
      m_handles.revoke(current->m_handle);
      for (auto& component : current->m_components) {
        // Components are flagged but not queued one by one; destroyTree gives them their last
        // hooks together with the object.
        component->m_removalRequested = true;
        m_handles.revoke(component->m_handle);
      }
    }
    for (Node* child : current->node().children()) stack.push_back(&child->object());
  }
  // Only the root of the tree is queued. A child removed earlier in the frame is in the list as
  // well, and flushRemovals sorts out that overlap.
  m_objectRemovals.push_back(&object);
}

void World::requestRemoval(Component& component) {
  if (component.m_removalRequested) return;
  component.m_removalRequested = true;
  m_handles.revoke(component.m_handle);
  m_componentRemovals.push_back(&component);
}

// ---------------------------------------------------------------------------------------------
// delayed calls and sequences

void World::addDelayedCall(Component& owner, const NamedMethod& method, float seconds) {
  // Only the address of method is kept, so the NamedMethod must outlive the call. With m_time at
  // 10.0 and 1.5 seconds the call is due at 11.5 on scaled time, so a time scale of 0 holds it
  // back.
  m_delayedCalls.push_back(DelayedCall{Ref<Component>(owner), &method, m_time + seconds, m_delayedCallOrder++});
}

bool World::hasDelayedCall(const Component& owner, std::string_view method) const {
  for (const DelayedCall& call : m_delayedCalls)
    if (call.target.get() == &owner && call.method->name == method) return true;
  return false;
}

SequenceId World::startSequence(Component& owner, Sequence sequence) {
  const SequenceId id = m_nextSequenceId++;
  // The id is used up even when nothing starts; it is not in m_sequences, so stopping it does
  // nothing.
  if (sequence.empty() || owner.removalRequested()) return id;
  auto running = std::make_unique<RunningSequence>();
  running->owner = Ref<Component>(owner);
  running->sequence = std::move(sequence);
  RunningSequence& started = *running;
  // Entered in the map before the first step runs, so a step that calls stopSequencesOf for its
  // owner finds this sequence too. The heap object stays put if a step starts further sequences.
  m_sequences.emplace(id, std::move(running));
  resumeSequence(id, started);
  return id;
}

void World::stopSequence(SequenceId id) {
  auto found = m_sequences.find(id);
  // Only marked here, since the caller may be a step of this very sequence; erasing it would
  // destroy the closure while it runs. runSequences drops it later.
  if (found != m_sequences.end()) found->second->stopped = true;
}

void World::stopSequencesOf(const Component& owner) {
  for (auto& [id, running] : m_sequences)
    if (running->owner.get() == &owner) running->stopped = true;
}

void World::resumeSequence(SequenceId id, RunningSequence& running) {
  using Kind = Sequence::Resume::Kind;
  while (running.stepIndex < running.sequence.size()) {
    const Sequence::Resume resume = running.sequence.stepAt(running.stepIndex)();
    // The step itself may have stopped the sequence or removed its owner; what it asked for is
    // then ignored.
    if (running.stopped || !running.owner) return;
    switch (resume.kind) {
      case Kind::NextStepNow:
        ++running.stepIndex;
        continue;
      case Kind::NextStepNextFrame:
        ++running.stepIndex;
        running.resumeAt = m_time;
        running.resumeFrame = m_frameCount + 1;
        return;
      case Kind::NextStepAfterSeconds:
        ++running.stepIndex;
        // Time and frame must both be reached. A wait of 1.0 at time 5.0 in frame 300 gives
        // resumeAt 6.0 and resumeFrame 301, so a wait of 0 seconds still lasts until the next
        // frame.
        running.resumeAt = m_time + resume.seconds;
        running.resumeFrame = m_frameCount + 1;
        return;
      case Kind::SameStepNextFrame:
        running.resumeAt = m_time;
        running.resumeFrame = m_frameCount + 1;
        return;
      case Kind::Stop:
        running.stopped = true;
        return;
    }
  }
  (void)id;
  running.stopped = true;  // ran to its end
}

void World::runDelayedCalls() {
  std::vector<DelayedCall> due;
  for (const DelayedCall& call : m_delayedCalls)
    if (call.due <= m_time + kTimeEpsilon) due.push_back(call);
  if (due.empty()) return;
  // Taken off before any call runs, so a method may schedule itself again and hasDelayedCall no
  // longer counts the running one. Calls whose target is gone are dropped here too, due or not.
  std::erase_if(m_delayedCalls, [&](const DelayedCall& call) {
    return call.due <= m_time + kTimeEpsilon || !call.target;
  });
  // Due time decides before the order of scheduling: a call due at 2.4 runs ahead of one due at
  // 2.5 that was scheduled first. The order number settles equal times.
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // The target is looked up again for each call, because an earlier call may have removed it.
  // Whether it is enabled is not asked.
  for (const DelayedCall& call : due)
    if (Component* target = call.target.get()) call.method->call(*target);
}

void World::runSequences() {
  std::vector<SequenceId> ids;
  // A step may start sequences and so grow the map. Those are not in this snapshot; their first
  // steps have already run inside startSequence.
  for (auto& [id, running] : m_sequences) ids.push_back(id);
  for (SequenceId id : ids) {
    auto found = m_sequences.find(id);
    if (found == m_sequences.end()) continue;
    RunningSequence& running = *found->second;
    if (running.stopped || !running.owner) continue;
    // A sequence started earlier in this frame, say in onFrame of frame 7, has resumeFrame 8 after
    // its first wait and is passed over here until then.
    if (running.resumeFrame > m_frameCount) continue;
    if (running.resumeAt > m_time + kTimeEpsilon) continue;
    resumeSequence(id, running);
  }
  std::erase_if(m_sequences, [](const auto& entry) { return entry.second->stopped || !entry.second->owner; });
}

// ---------------------------------------------------------------------------------------------
// the frame

std::vector<Component*> World::liveComponents() const {
  // Callers check the state again before each hook, because an earlier hook in the same loop may
  // have disabled or removed a component in the snapshot.
  std::vector<Component*> live;
  live.reserve(m_framed.size());
  for (Component* component : m_framed)
    if (component->m_created && component->isActiveAndEnabled()) live.push_back(component);
  return live;
}

void World::runStarts() {
  for (Component* component : liveComponents()) {
    // A component disabled by an earlier onStart keeps m_started false and is tried again in a
    // later frame.
    if (component->m_started || !component->isActiveAndEnabled()) continue;
    component->m_started = true;
    component->onStart();
  }
}

void World::runPhysics() {
  m_physicsAccumulator += m_deltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over. The margin
  // lets a sum that rounding left just short, such as 0.0199995, still count as a full step.
  while (m_physicsAccumulator + kTimeEpsilon >= m_physicsStep) {
    m_physicsAccumulator -= m_physicsStep;
    for (Component* component : liveComponents())
      if (component->m_started && component->isActiveAndEnabled()) component->onPhysicsStep();
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i].second->onPhysicsWorldStep(m_physicsStep);
  }
  // A step taken within the margin leaves a tiny negative rest, which is dropped rather than
  // carried into the next frame.
  if (m_physicsAccumulator < 0.0) m_physicsAccumulator = 0.0;
}

void World::advance(float frameSeconds) {
  const Runtime::Active active(m_runtime);
  if (frameSeconds < 0.0f) frameSeconds = 0.0f;
  m_inFrame = true;
  ++m_frameCount;
  m_unscaledDeltaTime = frameSeconds;
  m_deltaTime = frameSeconds * m_timeScale;
  m_unscaledTime += frameSeconds;
  m_time += m_deltaTime;
  // A set clock lives by the frames (a paused game's wall clock still runs).
  m_runtime.clock().advance(frameSeconds);

  runStarts();
  runPhysics();
  // By index: a stage may bring up another service.
  for (size_t i = 0; i < m_services.size(); ++i) m_services[i].second->onInputStage();
  for (Component* component : liveComponents())
    if (component->m_started && component->isActiveAndEnabled()) component->onFrame();
  runDelayedCalls();
  runSequences();
  for (Component* component : liveComponents())
    if (component->m_started && component->isActiveAndEnabled()) component->onLateFrame();
  endFrame();
  m_inFrame = false;
}

void World::deliverContact(SceneObject& object, const Contact& contact) {
  // Copied first, since onContact may add components to the same object and upset a loop over its
  // own list.
  std::vector<Component*> components;
  for (auto& component : object.components()) components.push_back(component.get());
  for (Component* component : components)
    if (component->m_created && component->m_started && component->isActiveAndEnabled())
      component->onContact(contact);
}

// ---------------------------------------------------------------------------------------------
// removal

void World::destroyTree(SceneObject& root) {
  // Children first, as they were attached; every component is told once.
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* current = stack.back();
    stack.pop_back();
    order.push_back(current);
    for (Node* child : current->node().children()) stack.push_back(&child->object());
  }
  // The walk lists parents before their children, so reversing it puts children first. For A with
  // children B and C, and D under B, it visits A, C, B, D and the hooks run D, B, C, A.
  std::reverse(order.begin(), order.end());
  for (SceneObject* object : order) {
    for (auto& component : object->m_components) {
      if (!component->m_created) continue;
      if (component->m_enableHookOn) {
        component->m_enableHookOn = false;
        component->onDisable();
      }
      component->onRemove();
      component->m_created = false;  // told; never again
    }
  }
  // Unlinks the root from a parent that may stay alive, so that parent keeps no child that is
  // about to be freed.
  root.node().setParent(nullptr, false);
}

void World::flushRemovals() {
  // A removal hook may ask for more removals: go round until nothing is left.
  while (!m_objectRemovals.empty() || !m_componentRemovals.empty()) {
    std::vector<SceneObject*> objects = std::move(m_objectRemovals);
    std::vector<Component*> components = std::move(m_componentRemovals);
    m_objectRemovals.clear();
    m_componentRemovals.clear();

    std::vector<SceneObject*> roots;
    for (SceneObject* object : objects) {
      // A child whose ancestor also goes is taken apart with that ancestor.
      bool underAnother = false;
      // If a panel and its button were both removed in one frame, the button finds the panel among
      // its ancestors and is left to the panel's destroyTree.
      for (Node* up = object->node().parent(); up; up = up->parent())
        if (std::find(objects.begin(), objects.end(), &up->object()) != objects.end()) underAnother = true;
      if (!underAnother && std::find(roots.begin(), roots.end(), object) == roots.end()) roots.push_back(object);
    }
    for (SceneObject* root : roots) destroyTree(*root);
    for (Component* component : components) {
      if (component->m_object->removalRequested()) continue;  // went with its object
      if (component->m_created) {
        if (component->m_enableHookOn) {
          component->m_enableHookOn = false;
          component->onDisable();
        }
        component->onRemove();
        component->m_created = false;
      }
    }

    // Now free the memory: first drop every pointer to what goes, then delete it.
    std::erase_if(m_components, [](Component* c) { return c->m_removalRequested; });
    std::erase_if(m_framed, [](Component* c) { return c->m_removalRequested; });
    std::erase_if(m_pendingCreation, [](Component* c) { return c->m_removalRequested; });
    for (Component* component : components) {
      SceneObject& owner = *component->m_object;
      // Components of a removed object are freed with it below; only those whose object stays are
      // deleted singly.
      if (owner.removalRequested()) continue;
      std::erase_if(owner.m_components, [&](const auto& held) { return held.get() == component; });
    }
    std::erase_if(m_objects, [](const auto& object) { return object->removalRequested(); });
  }
}

// ---------------------------------------------------------------------------------------------
// scenes

void World::registerScene(int buildIndex, std::string name, std::function<void(World&)> build) {
  // A match on either key replaces the entry, so registering index 1 as "B" drops both an index 1
  // named "A" and an index 2 named "B".
  std::erase_if(m_scenes, [&](const SceneEntry& e) { return e.buildIndex == buildIndex || e.name == name; });
  m_scenes.push_back(SceneEntry{buildIndex, std::move(name), std::move(build)});
  // m_pendingScene may point into the old vector
  m_pendingScene = nullptr;
}

const World::SceneEntry* World::findScene(int buildIndex) const {
  for (const SceneEntry& entry : m_scenes)
    if (entry.buildIndex == buildIndex) return &entry;
  return nullptr;
}

const World::SceneEntry* World::findScene(std::string_view name) const {
  for (const SceneEntry& entry : m_scenes)
    if (entry.name == name) return &entry;
  return nullptr;
}

bool World::hasScene(int buildIndex) const { return findScene(buildIndex) != nullptr; }
bool World::hasScene(std::string_view name) const { return findScene(name) != nullptr; }

namespace {
[[noreturn]] void UnknownScene(const std::string& which) {
  throw std::logic_error("no scene is registered as " + which + "; register it before loading it");
}
}  // namespace

// The last request in a frame wins. An unknown scene throws and leaves no change pending, not even
// one asked for earlier.
void World::loadScene(int buildIndex) {
  m_pendingScene = findScene(buildIndex);
  if (!m_pendingScene) UnknownScene("build index " + std::to_string(buildIndex));
}

void World::loadScene(std::string_view name) {
  m_pendingScene = findScene(name);
  if (!m_pendingScene) UnknownScene("\"" + std::string(name) + "\"");
}

std::shared_ptr<SceneLoad> World::loadSceneInBackground(std::string_view name) {
  if (!findScene(name)) UnknownScene("\"" + std::string(name) + "\"");
  auto load = std::make_shared<SceneLoad>();
  // Kept as a name and looked up again on activation, because a pointer into m_scenes would not
  // survive later registrations.
  load->m_sceneName = std::string(name);
  m_backgroundLoads.push_back(load);
  return load;
}

void World::loadSceneNow(int buildIndex) {
  const SceneEntry* entry = findScene(buildIndex);
  if (!entry) UnknownScene("build index " + std::to_string(buildIndex));
  replaceScene(*entry);
}

void World::loadSceneNow(std::string_view name) {
  const SceneEntry* entry = findScene(name);
  if (!entry) UnknownScene("\"" + std::string(name) + "\"");
  replaceScene(*entry);
}

void World::replaceScene(const SceneEntry& entry) {
  const Runtime::Active active(m_runtime);
  // Only roots are asked whether they survive; a child goes or stays with its root, whatever its
  // own setting.
  for (const auto& object : m_objects)
    if (object->node().parent() == nullptr && !object->survivesSceneChanges()) requestRemoval(*object);
  // The old scene's removal hooks run and its memory is freed before the new scene's builder
  // starts.
  flushRemovals();
  for (auto& load : m_backgroundLoads)
    if (!load->m_done) load->m_abandoned = true;
  m_backgroundLoads.clear();
  // Cleared before the build, so a loadScene called by the new scene's builder or creation hooks
  // stays pending for the next end of frame.
  m_pendingScene = nullptr;
  m_sceneName = entry.name;
  m_sceneBuildIndex = entry.buildIndex;
  const std::function<void(World&)> build = entry.build;  // the entry may move if a builder registers scenes
  {
    // This inner scope closes before the services are told, so onSceneReplaced runs after the new
    // scene's creation hooks.
    BuildScope scope(*this);
    build(*this);
  }
  for (size_t i = 0; i < m_services.size(); ++i) m_services[i].second->onSceneReplaced();
}

void World::progressBackgroundLoads() {
  for (auto& load : m_backgroundLoads) {
    if (load->m_done || load->m_abandoned) continue;
    // The cap holds progress at 0.9 while activation is not allowed. With 2 preparation frames it
    // goes 0.45, 0.9 and stays there.
    load->m_framesPrepared = std::min(load->m_framesPrepared + 1, m_preparationFrames);
    load->m_progress = 0.9f * static_cast<float>(load->m_framesPrepared) / static_cast<float>(m_preparationFrames);
  }
}

void World::endFrame() {
  flushRemovals();
  // A loadScene request goes ahead of a background load that is ready in the same frame;
  // replaceScene then abandons that load.
  if (m_pendingScene) {
    replaceScene(*m_pendingScene);
    return;
  }
  for (auto& load : m_backgroundLoads) {
    if (load->m_done || load->m_abandoned) continue;
    if (load->m_progress >= 0.9f && load->m_activationAllowed) {
      auto activating = load;  // replaceScene clears the list
      const SceneEntry* entry = findScene(activating->m_sceneName);
      replaceScene(*entry);
      // Set after replaceScene returns, so the new scene's creation hooks still see this load as
      // not done.
      activating->m_progress = 1.0f;
      activating->m_done = true;
      // The loop cannot go on, because replaceScene has emptied the list it walks.
      return;
    }
  }
  // Advanced after the activation check: with 1 preparation frame, a load started during frame 5
  // reaches 0.9 at the end of frame 5 and can activate at the end of frame 6 at the earliest.
  progressBackgroundLoads();
}

}  // namespace sv
