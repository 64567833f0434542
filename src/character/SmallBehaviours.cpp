#include "character/SmallBehaviours.h"

#include "platform/services/SharedRandom.h"

namespace sv {

void CoinAutoRotate::onStart() {
  if (SharedRandom::Range(0, 2) != 1) direction = -1;
}

void CoinAutoRotate::onFrame() {
  node().rotateAboutWorldAxis(Vec3(0, 1, 0), world().deltaTime() * static_cast<float>(direction) * 20.0f);
}

void ChangeScaleRuntime::onStart() {
  if (m_list.empty()) return;
  ChangeScale();
}

void ChangeScaleRuntime::ChangeScale() {
  for (const Ref<Node>& ref : m_list) {
    const float s = SharedRandom::Range(0.8f, 3.0f);
    if (Node* listed = ref.get()) listed->setLocalScale(Vec3(s));
  }
}

}  // namespace sv
