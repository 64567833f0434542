#include "menus/SceneMusic.h"

#include "menus/SoundSettings.h"
#include "platform/audio/Audio.h"

namespace sv {

void SceneMusic::onStart() {
  Audio& audio = world().service<Audio>();
  ApplySoundSettings(audio);  // the scene's controller, created first, has loaded them
  audio.setMusicDucked(false);  // a challenge left open by a scene change keeps nothing quiet
  audio.playMusic(m_music);
  if (!m_arrivalSound.empty()) audio.play(m_arrivalSound);
}

}  // namespace sv
