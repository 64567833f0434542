#include "platform/core/Drawables.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Model.h"

namespace sv {
namespace {

// Objects made inside a scene build or a clone get their creation hooks when it ends, so the
// order of tracking is not always the order of creation: that is restored here, only after a
// change.
template <class T>
void Tidy(std::vector<Ref<T>>& list, bool& sorted) {
  std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
  if (sorted) return;
  std::stable_sort(list.begin(), list.end(), [](const Ref<T>& a, const Ref<T>& b) {
    return a->object().creationIndex() < b->object().creationIndex();
  });
  sorted = true;
}

template <class T>
void Add(std::vector<Ref<T>>& list, bool& sorted, T& item) {
  if (!list.empty() && list.back() && list.back()->object().creationIndex() > item.object().creationIndex())
    sorted = false;
  list.emplace_back(item);
}

}  // namespace

void Drawables::track(Model& model) { Add(m_models, m_modelsSorted, model); }
void Drawables::track(Camera& camera) { Add(m_cameras, m_camerasSorted, camera); }

const std::vector<Ref<Model>>& Drawables::models() {
  Tidy(m_models, m_modelsSorted);
  return m_models;
}

const std::vector<Ref<Camera>>& Drawables::cameras() {
  Tidy(m_cameras, m_camerasSorted);
  return m_cameras;
}

}  // namespace sv
