#include "platform/app/native/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace sv {
namespace {

struct Summary {
  double mean = 0.0, median = 0.0, worst = 0.0;
};

Summary Summarize(std::vector<double> values) {
  Summary s;
  if (values.empty()) return s;
  for (double v : values) s.mean += v;
  s.mean /= static_cast<double>(values.size());
  std::sort(values.begin(), values.end());
  s.median = values[values.size() / 2];
  s.worst = values.back();
  return s;
}

}  // namespace

void FrameTimes::add(Sample sample, const gfx::SceneFrameStats& stats) {
  m_samples.push_back(sample);
  m_lastStats = stats;
}

void FrameTimes::print(const std::string& driver, const gfx::QualityGovernor& quality) const {
  std::printf("frame times on %s\n", driver.c_str());
  std::printf("  quality: %s %s; frames at each level:", quality.pinned() ? "pinned at" : "adapting, ended at",
              gfx::DescribeQuality(quality.level()).c_str());
  for (size_t level = 0; level < quality.framesAtLevel().size(); ++level)
    if (quality.framesAtLevel()[level] > 0) std::printf(" %zu: %ld", level, quality.framesAtLevel()[level]);
  std::printf("\n");
  if (m_samples.empty()) {
    std::printf("  no frames drawn\n");
    return;
  }
  const Sample& first = m_samples.front();
  std::printf("  first frame: %.2f ms (update %.2f, render %.2f)\n", first.total * 1e3, first.update * 1e3,
              first.render * 1e3);
  if (m_samples.size() > 1) {
    std::vector<double> update, render, total;
    for (size_t i = 1; i < m_samples.size(); ++i) {
      update.push_back(m_samples[i].update);
      render.push_back(m_samples[i].render);
      total.push_back(m_samples[i].total);
    }
    const Summary u = Summarize(update), r = Summarize(render), t = Summarize(total);
    std::printf("  next %zu frames, ms   mean  median  worst\n", total.size());
    std::printf("    whole frame       %6.2f  %6.2f  %6.2f\n", t.mean * 1e3, t.median * 1e3, t.worst * 1e3);
    std::printf("    world.advance     %6.2f  %6.2f  %6.2f\n", u.mean * 1e3, u.median * 1e3, u.worst * 1e3);
    std::printf("    render (GPU done) %6.2f  %6.2f  %6.2f\n", r.mean * 1e3, r.median * 1e3, r.worst * 1e3);
    // Every level the frames ran at, not only the last: a run that ends while the ladder tries
    // a level must still show the one it spent most frames at.
    for (size_t level = 0; level < quality.framesAtLevel().size(); ++level) {
      std::vector<double> atLevel;
      for (size_t i = 1; i < m_samples.size(); ++i)
        if (m_samples[i].quality == static_cast<int>(level)) atLevel.push_back(m_samples[i].total);
      if (atLevel.empty()) continue;
      const Summary s = Summarize(atLevel);
      std::printf("    at level %zu:      %6.2f  %6.2f  %6.2f  (%zu frames)\n", level, s.mean * 1e3, s.median * 1e3,
                  s.worst * 1e3, atLevel.size());
    }
  }
  std::printf("  last frame: %d models (%d in static batches), %d drawn, %d shadow casters%s, %d draw calls\n",
              m_lastStats.models, m_lastStats.batched, m_lastStats.drawn, m_lastStats.shadowCasters,
              m_lastStats.shadowMapReused ? " (shadow map kept)" : "", m_lastStats.drawCalls);
  std::printf("  triangles sent: %d lit, %d into the shadow map\n", m_lastStats.litTriangles,
              m_lastStats.shadowTriangles);
  std::fflush(stdout);
}

}  // namespace sv
