#include "menus/SpeakButton.h"

#include "challenges/SpokenQuestion.h"
#include "platform/audio/Audio.h"

namespace sv {

void SpeakButton::Click_Speak() {
  const Label* source = m_source.get();
  if (!source || source->text.empty()) return;
  world().service<Audio>().say(m_readAsQuestion ? SpokenQuestion(source->text) : source->text);
}

void SpeakButton::ShowWhenHeard() {
  SceneObject* button = m_button.get();
  const bool heard = world().service<Audio>().canSpeak();
  if (button && button->activeSelf() != heard) button->setActive(heard);
}

}  // namespace sv
