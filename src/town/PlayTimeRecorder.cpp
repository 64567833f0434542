#include "town/PlayTimeRecorder.h"

#include <cmath>

#include "state/ProgressRecord.h"

namespace sv {

void PlayTimeRecorder::onEnable() {
  m_leaving = world().service<AppLifecycle>().subscribe([this](AppLifecycle::Going) { Save(); });
}

void PlayTimeRecorder::onFrame() {
  m_unsaved += world().deltaTime();
  if (m_unsaved >= kSaveEverySeconds) Save();
}

void PlayTimeRecorder::onDisable() {
  world().service<AppLifecycle>().unsubscribe(m_leaving);
  Save();
}

void PlayTimeRecorder::Save() {
  // Whole seconds are saved; the fraction waits for the next save.
  const float whole = std::floor(m_unsaved);
  if (whole < 1.0f) return;
  m_unsaved -= whole;
  RecordSeconds(static_cast<int32_t>(whole));
}

}  // namespace sv
