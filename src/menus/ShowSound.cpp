#include "menus/ShowSound.h"

#include "platform/audio/Audio.h"

namespace sv {

void ShowSound::onEnable() {
  Audio& audio = world().service<Audio>();
  if (!m_sound.empty()) audio.play(m_sound);
  if (m_duckMusic) audio.setMusicDucked(true);
}

void ShowSound::onDisable() {
  if (m_duckMusic) world().service<Audio>().setMusicDucked(false);
}

}  // namespace sv
