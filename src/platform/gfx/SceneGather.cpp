#include "platform/gfx/SceneGather.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Drawables.h"
#include "platform/gfx/Meshes.h"

namespace sv::gfx {

const Camera* GatherScene(World& world, std::vector<const Model*>& models) {
  Drawables& drawables = world.service<Drawables>();
  models.clear();
  for (const Ref<Model>& model : drawables.models())
    if (model->isActiveAndEnabled()) models.push_back(model.get());
  for (const Ref<Camera>& camera : drawables.cameras())
    if (camera->isActiveAndEnabled()) return camera.get();
  return nullptr;
}

// --- looks ---------------------------------------------------------------------------------

float ModelLook::determinant() const {
  return glm::dot(Vec3(matrix[0]), glm::cross(Vec3(matrix[1]), Vec3(matrix[2])));
}

bool ModelLook::operator==(const ModelLook& other) const {
  return matrix == other.matrix && color == other.color && shape == other.shape && segments == other.segments &&
         aspectTenths == other.aspectTenths && castsShadow == other.castsShadow;
}

ModelLook LookOf(const Model& model) {
  ModelLook look;
  Vec3 size = model.size;
  if (model.shape == Shape::Disc) size.y = 1.0f;  // a disc is flat whatever its height says
  look.matrix = model.node().worldMatrix() * glm::scale(Mat4(1.0f), size);
  look.color = Vec4(model.color.r, model.color.g, model.color.b, model.color.a);
  look.shape = model.shape;
  // Shapes without roundness share one mesh whatever their segment count says; a capsule's
  // mesh also depends on how tall it is for its width, in steps of a tenth.
  const bool round = model.shape != Shape::Box && model.shape != Shape::Wedge;
  look.segments = round ? static_cast<uint32_t>(ClampSegments(model.segments)) : 0u;
  if (model.shape == Shape::Capsule) {
    const float width = std::max(std::fabs(model.size.x), std::fabs(model.size.z));
    const float aspect = width > 0.0f ? std::fabs(model.size.y) / width : 1.0f;
    look.aspectTenths = static_cast<uint32_t>(std::clamp(std::lround(aspect * 10.0f), 10L, 200L));
  }
  look.castsShadow = model.castsShadow;
  return look;
}

Sphere BoundsOf(const ModelLook& look) {
  // Half the sum of the axes' lengths bounds every corner of the unit box.
  const Mat4& m = look.matrix;
  return Sphere{Vec3(m[3]), 0.5f * (glm::length(Vec3(m[0])) + glm::length(Vec3(m[1])) + glm::length(Vec3(m[2])))};
}

float LowestOf(const ModelLook& look) {
  const Mat4& m = look.matrix;
  return m[3].y - 0.5f * (std::fabs(m[0].y) + std::fabs(m[1].y) + std::fabs(m[2].y));
}

// --- static batches ------------------------------------------------------------------------

namespace {

bool Batchable(const ModelLook& look) {
  if (look.color.a < 0.999f) return false;
  if (std::fabs(look.determinant()) < 1e-12f) return false;  // not drawn at all
  const Vec3 at(look.matrix[3]);
  return std::isfinite(at.x) && std::isfinite(at.z) && std::fabs(at.x) < 1e7f && std::fabs(at.z) < 1e7f;
}

uint64_t CellKey(const ModelLook& look) {
  const Vec3 at(look.matrix[3]);
  const auto x = static_cast<int32_t>(std::floor(at.x / StaticBatches::kCellSize));
  const auto z = static_cast<int32_t>(std::floor(at.z / StaticBatches::kCellSize));
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

// Grows an axis-aligned box by a sphere.
void Include(Vec3& low, Vec3& high, const Sphere& s) {
  low = glm::min(low, s.center - Vec3(s.radius));
  high = glm::max(high, s.center + Vec3(s.radius));
}

Sphere AroundBox(Vec3 low, Vec3 high) {
  if (low.x > high.x) return Sphere{};
  return Sphere{(low + high) * 0.5f, 0.5f * glm::length(high - low)};
}

}  // namespace

void StaticBatches::update(const std::vector<const Model*>& models) {
  ++m_frame;
  m_loose.clear();
  for (const Model* model : models) {
    const ModelLook look = LookOf(*model);
    auto [found, inserted] = m_records.try_emplace(model);
    Record& record = found->second;
    if (inserted) {
      record.look = look;
    } else if (record.seenFrame == m_frame) {
      continue;  // listed twice: it is drawn once
    } else if (!(record.look == look)) {
      record.look = look;
      record.stableFrames = 0;
      if (record.batch >= 0) {
        leave(model, record);
        record.framesNeeded = std::min(record.framesNeeded * 2, kMostFramesBeforeBatching);
      }
    } else if (record.batch < 0) {
      ++record.stableFrames;
    }
    record.seenFrame = m_frame;
    if (record.batch < 0 && record.stableFrames >= record.framesNeeded && Batchable(look)) join(model, record);
    if (record.batch < 0) m_loose.push_back(model);
  }
  // Whatever was not listed this frame is not drawn any more (and may not exist any more).
  for (auto it = m_records.begin(); it != m_records.end();) {
    if (it->second.seenFrame == m_frame) {
      ++it;
      continue;
    }
    if (it->second.batch >= 0) leave(it->first, it->second);
    it = m_records.erase(it);
  }
  for (size_t i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].dirty) rebuild(i);
}

void StaticBatches::join(const Model* model, Record& record) {
  const uint64_t key = CellKey(record.look);
  auto [found, inserted] = m_cellIndex.try_emplace(key, static_cast<int>(m_cells.size()));
  if (inserted) {
    m_cells.emplace_back();
    m_batches.emplace_back();
  }
  Cell& cell = m_cells[static_cast<size_t>(found->second)];
  cell.members.push_back(model);
  cell.dirty = true;
  record.batch = found->second;
  ++m_batchedCount;
}

void StaticBatches::leave(const Model* model, Record& record) {
  Cell& cell = m_cells[static_cast<size_t>(record.batch)];
  auto at = std::find(cell.members.begin(), cell.members.end(), model);
  if (at != cell.members.end()) cell.members.erase(at);
  cell.dirty = true;
  record.batch = -1;
  --m_batchedCount;
}

void StaticBatches::rebuild(size_t index) {
  Cell& cell = m_cells[index];
  Batch& batch = m_batches[index];
  cell.dirty = false;
  ++batch.version;
  batch.looks.clear();
  // Members keep the order they joined in, casters ahead, so the shadow pass draws a prefix.
  for (int casters = 1; casters >= 0; --casters)
    for (const Model* member : cell.members) {
      const ModelLook& look = m_records.at(member).look;
      if (look.castsShadow == (casters == 1)) batch.looks.push_back(look);
    }
  // The view's order is unknown here, but big parts (ground, roads, lawns) lie under
  // everything else: drawn last in their batch, most of their pixels fail the depth test
  // instead of being shaded and then covered.
  const auto casterEnd =
      batch.looks.begin() + std::count_if(batch.looks.begin(), batch.looks.end(),
                                          [](const ModelLook& look) { return look.castsShadow; });
  const auto smallFirst = [](const ModelLook& a, const ModelLook& b) {
    return BoundsOf(a).radius < BoundsOf(b).radius;
  };
  std::stable_sort(batch.looks.begin(), casterEnd, smallFirst);
  std::stable_sort(casterEnd, batch.looks.end(), smallFirst);
  batch.casterCount = 0;
  const Vec3 empty(std::numeric_limits<float>::max());
  Vec3 low = empty, high = -empty, casterLow = empty, casterHigh = -empty;
  batch.lowest = std::numeric_limits<float>::max();
  for (const ModelLook& look : batch.looks) {
    batch.lowest = std::min(batch.lowest, LowestOf(look));
    const Sphere bounds = BoundsOf(look);
    Include(low, high, bounds);
    if (look.castsShadow) {
      Include(casterLow, casterHigh, bounds);
      ++batch.casterCount;
    }
  }
  batch.bounds = AroundBox(low, high);
  batch.casterBounds = AroundBox(casterLow, casterHigh);
}

}  // namespace sv::gfx
