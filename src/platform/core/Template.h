// A template: a recipe that builds a fresh object tree each time it is cloned.
#pragma once

#include <functional>
#include <utility>

namespace sv {

class SceneObject;
class World;

struct Template {
  Template() = default;
  explicit Template(std::function<SceneObject&(World&)> builder) : build(std::move(builder)) {}
  explicit operator bool() const { return static_cast<bool>(build); }

  // Creates the objects and components and fills their scene-set fields; the creation hooks
  // run when World::clone returns, so fields are set before any hook sees them.
  std::function<SceneObject&(World&)> build;
};

}  // namespace sv
