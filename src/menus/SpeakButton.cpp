#include "menus/SpeakButton.h"

#include <algorithm>
#include <string>

#include "maths/SpokenQuestion.h"
#include "platform/audio/Audio.h"

namespace sv {

void SpeakButton::Click_Speak() {
  const Label* source = m_source.get();
  if (!source || source->text.empty()) return;
  std::string text = m_readAsQuestion ? SpokenQuestion(source->text) : source->text;
  std::replace(text.begin(), text.end(), '\n', ' ');  // a line broken to fit is one sentence
  world().service<Audio>().say(text);
}

void SpeakButton::ShowWhenHeard() {
  SceneObject* button = m_button.get();
  const bool heard = world().service<Audio>().canSpeak();
  if (button && button->activeSelf() != heard) button->setActive(heard);
}

}  // namespace sv
