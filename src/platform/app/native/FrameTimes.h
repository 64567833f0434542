// Where the frames' time went, for --print-frame-times: collected while the app runs and
// summed up once at the end. The first frame is reported on its own, since it compiles the
// shaders and builds the meshes.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/RenderQuality.h"
#include "platform/gfx/gl/SceneRenderer.h"

namespace sv {

class FrameTimes {
 public:
  struct Sample {
    double update;  // seconds in world.advance
    double render;  // seconds drawing, until the GPU finished
    double total;   // seconds for the whole frame, swap included
    int quality;    // the level it was drawn at
  };

  void add(Sample sample, const gfx::SceneFrameStats& stats);
  // Prints the summary on stdout, with the quality level the frames ran at.
  void print(const std::string& driver, const gfx::QualityGovernor& quality) const;

 private:
  std::vector<Sample> m_samples;
  gfx::SceneFrameStats m_lastStats;
};

}  // namespace sv
