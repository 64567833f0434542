#include "platform/gfx/RenderQuality.h"

#include <algorithm>
#include <cstdio>

namespace sv::gfx {
namespace {

constexpr QualityLevel kLadder[kQualityLevels] = {
    {4, false, 1.0f}, {2, false, 1.0f}, {0, false, 1.0f}, {0, true, 1.0f}, {0, true, 0.85f}, {0, true, 0.7f},
};

int Clamped(int level) { return std::clamp(level, kBestQuality, kLowestQuality); }

}  // namespace

QualityLevel QualityAt(int level) { return kLadder[Clamped(level)]; }

std::string DescribeQuality(int level) {
  const QualityLevel q = QualityAt(level);
  char text[96];
  std::snprintf(text, sizeof text, "%d (%s, shadows %s, scene at %.2f)", Clamped(level),
                q.samples > 0 ? (q.samples == 4 ? "4x MSAA" : "2x MSAA") : "no MSAA",
                q.shadowOnlyWhenMoved ? "when moved" : "every frame", static_cast<double>(q.sceneScale));
  return text;
}

int StartingQuality(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  const bool software = lower.find("llvmpipe") != std::string::npos || lower.find("swiftshader") != std::string::npos ||
                        lower.find("softpipe") != std::string::npos;
  return software ? kBestQuality + 1 : kBestQuality;
}

bool ParseQuality(std::string_view text, std::optional<int>& pinned) {
  if (text.empty() || text == "auto") {
    pinned.reset();
    return true;
  }
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + kLowestQuality) return false;
  pinned = text[0] - '0';
  return true;
}

QualityGovernor::QualityGovernor(int startLevel, double budgetSeconds)
    : m_budget(budgetSeconds), m_level(Clamped(startLevel)), m_framesAtLevel(kQualityLevels, 0) {
  m_window.reserve(kWindow);
}

void QualityGovernor::pin(int level) {
  m_pinned = true;
  m_level = Clamped(level);
  m_window.clear();
  m_windowSeconds = 0.0;
}

bool QualityGovernor::addFrame(double seconds) {
  ++m_framesAtLevel[static_cast<size_t>(m_level)];
  if (m_pinned) return false;
  m_window.push_back(seconds);
  m_windowSeconds += seconds;
  m_secondsAtLevel += seconds;
  const int frames = static_cast<int>(m_window.size());
  if (frames < kWindow && (frames < kFewestFrames || m_windowSeconds < kWindowSeconds)) return false;
  const auto middle = m_window.begin() + frames / 2;
  std::nth_element(m_window.begin(), middle, m_window.end());
  const double median = *middle;
  m_window.clear();
  m_windowSeconds = 0.0;
  const int before = m_level;
  judge(median);
  return m_level != before;
}

void QualityGovernor::judge(double median) {
  if (m_windowsSinceUp >= 0) ++m_windowsSinceUp;
  if (takeBackAStepThatDidNotHelp(median)) return;
  if (median > m_budget * kSlowFactor) {
    stepDown(median);
    return;
  }
  if (median > m_budget * kOverFactor) {
    m_fastWindows = m_steadyWindows = 0;
    if (++m_overWindows >= 2) stepDown(median);
    return;
  }
  m_overWindows = 0;
  if (median < m_budget * kFastFactor) {
    ++m_fastWindows;
    m_steadyWindows = 0;
  } else {
    m_fastWindows = 0;
    ++m_steadyWindows;
  }
  if (m_level == kBestQuality) return;
  if (m_secondsAtLevel < m_holdOff[static_cast<size_t>(m_level - 1)]) return;
  if (m_fastWindows >= 2 || m_steadyWindows >= m_wait) stepUp();
}

void QualityGovernor::stepUp() {
  // Back to a level that was left: the next return waits twice as long.
  double& holdOff = m_holdOff[static_cast<size_t>(m_level - 1)];
  if (holdOff > 0.0) holdOff = std::min(holdOff * 2.0, kLongestHoldOffSeconds);
  moveTo(m_level - 1);
  m_windowsSinceUp = 0;
  m_fastWindows = m_steadyWindows = 0;
}

bool QualityGovernor::takeBackAStepThatDidNotHelp(double median) {
  const double before = m_medianBeforeStep;
  m_medianBeforeStep = 0.0;
  if (before <= 0.0 || median < before * (1.0 - kLeastGain)) return false;
  m_lowestUseful = m_level - 1;
  moveTo(m_lowestUseful);
  m_fastWindows = m_steadyWindows = m_overWindows = 0;
  return true;
}

void QualityGovernor::stepDown(double median) {
  // A level up that could not hold its budget: wait twice as long before the next try.
  const bool failedTry = m_windowsSinceUp >= 0 && m_windowsSinceUp <= 3;
  if (failedTry) m_wait = std::min(m_wait * 2, kLongestWait);
  if (m_level < m_lowestUseful) {
    // A failed try up goes back to a level known to be faster; any other step is judged.
    if (!failedTry) m_medianBeforeStep = median;
    double& holdOff = m_holdOff[static_cast<size_t>(m_level)];
    holdOff = std::max(holdOff, kFirstHoldOffSeconds);
    moveTo(m_level + 1);
  }
  m_windowsSinceUp = -1;
  m_fastWindows = m_steadyWindows = m_overWindows = 0;
}

void QualityGovernor::moveTo(int level) {
  m_level = Clamped(level);
  m_secondsAtLevel = 0.0;
  m_window.clear();
  m_windowSeconds = 0.0;
}

}  // namespace sv::gfx
