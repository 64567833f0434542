// What the 3D pass draws, read from the world's lists of models and cameras (Drawables, filled
// as they are created) as the scene stands (no GL here, so it is tested headless): an object that
// is inactive, or whose removal was requested, and a disabled component count as absent at once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "platform/core/World.h"

namespace sv::gfx {

// Fills `models` (cleared first; its storage is kept between frames) with every active, enabled
// Model in creation order, and returns the first active, enabled Camera, or nullptr.
const Camera* GatherScene(World& world, std::vector<const Model*>& models);

// Everything about a model that shows in the picture: where its unit mesh lands in the world,
// which mesh, its colour and whether it casts a shadow. Two equal looks draw the same pixels.
struct ModelLook {
  Mat4 matrix{1.0f};  // the node's world matrix times the size (a disc is always 1 tall)
  Vec4 color{1.0f};
  Shape shape = Shape::Box;
  uint32_t segments = 0;      // as the mesh really uses them; 0 for shapes without roundness
  uint32_t aspectTenths = 0;  // a capsule's height over width in tenths; 0 for other shapes
  bool castsShadow = true;

  // One id per distinct unit mesh.
  uint32_t meshKey() const { return static_cast<uint32_t>(shape) | (segments << 4) | (aspectTenths << 12); }
  // The mesh turned inside out by the matrix (an odd number of negative scales).
  float determinant() const;
  bool operator==(const ModelLook& other) const;
};

ModelLook LookOf(const Model& model);

// A sphere holding every corner of the look's unit box in the world.
struct Sphere {
  Vec3 center{0.0f};
  float radius = -1.0f;  // negative: holds nothing
};
Sphere BoundsOf(const ModelLook& look);
// The height of the look's lowest corner in the world.
float LowestOf(const ModelLook& look);

// Sorts the models of each frame into those drawn one by one and still ones merged into a few
// static batches, so a town of a thousand parts costs a few dozen draw calls.
//
// Nothing tells the renderer what moves, so it watches: a model whose look has not changed for
// a few frames joins the batch of the ground cell it stands in. When a member's look changes,
// or it stops being drawn (removed, deactivated, disabled), it leaves its batch at once and is
// drawn one by one again; the batch is rebuilt without it. Something that keeps stopping and
// starting (a door, a pickup waiting to respawn) waits twice as long after each leave, so it
// cannot make its batch rebuild every few frames.
//
// Only opaque models are batched: see-through ones must stay sorted far to near one by one.
// Models are told apart by address and compared by look, so a new model built where a removed
// one was is only batched if it draws exactly the same pixels.
class StaticBatches {
 public:
  static constexpr int kFramesBeforeBatching = 3;
  static constexpr int kMostFramesBeforeBatching = 512;
  // Ground cells, in metres along x and z: small enough that culling still skips most of a
  // town out of view (the software rasterizer pays for every vertex sent), big enough for few
  // draw calls (the town's 1,400 parts make about 300 in all).
  static constexpr float kCellSize = 10.0f;

  struct Batch {
    std::vector<ModelLook> looks;  // its members' looks: shadow casters first, small before big
    int casterCount = 0;           // the first casterCount looks cast shadows
    Sphere bounds;                 // of every member
    Sphere casterBounds;           // of the casters
    float lowest = 0.0f;           // the height of the lowest corner of any member
    uint64_t version = 0;          // changes whenever the looks do; empty batches stay
  };

  // Takes this frame's models (as GatherScene gives them) and sorts them.
  void update(const std::vector<const Model*>& models);
  // The models to draw one by one this frame, in the order given.
  const std::vector<const Model*>& loose() const { return m_loose; }
  // Indices stay put for the world's life; a batch whose members all left is empty.
  const std::vector<Batch>& batches() const { return m_batches; }
  // How many models are in batches.
  int batchedCount() const { return m_batchedCount; }

 private:
  struct Record {
    ModelLook look;
    uint64_t seenFrame = 0;
    int stableFrames = 0;
    int framesNeeded = kFramesBeforeBatching;
    int batch = -1;
  };
  struct Cell {
    std::vector<const Model*> members;
    bool dirty = false;
  };

  void join(const Model* model, Record& record);
  void leave(const Model* model, Record& record);
  void rebuild(size_t index);

  std::unordered_map<const Model*, Record> m_records;
  std::unordered_map<uint64_t, int> m_cellIndex;
  std::vector<Cell> m_cells;
  std::vector<Batch> m_batches;
  std::vector<const Model*> m_loose;
  uint64_t m_frame = 0;
  int m_batchedCount = 0;
};

}  // namespace sv::gfx
