#include "menus/SoundSettings.h"

#include <string_view>
#include <utility>

#include "platform/services/Preferences.h"
#include "state/GameData.h"

namespace sv {

void ApplySoundSettings(Audio& audio) {
  audio.setEnabled(Bus::Effects, GameData::m_setting_Sound != 0);
  audio.setEnabled(Bus::Music, GameData::m_setting_Music != 0);
  audio.setEnabled(Bus::Voice, GameData::m_setting_Voice != 0);
}

void SoundSettings::Click_Toggle_Sound() { Flip(GameData::m_setting_Sound, "m_setting_Sound"); }
void SoundSettings::Click_Toggle_Music() { Flip(GameData::m_setting_Music, "m_setting_Music"); }
void SoundSettings::Click_Toggle_Voice() { Flip(GameData::m_setting_Voice, "m_setting_Voice"); }

void SoundSettings::Flip(int32_t& setting, const char* key) {
  setting = setting != 0 ? 0 : 1;
  Preferences::SetInt(key, setting);
  Audio& audio = world().service<Audio>();
  ApplySoundSettings(audio);
  if (setting != 0 && key == std::string_view("m_setting_Sound")) audio.play("tap");  // sound is back: hear it
  ShowSwitches();
}

void SoundSettings::ShowSwitches() {
  const std::pair<Ref<Button>*, int32_t> switches[] = {{&m_Button_Sound, GameData::m_setting_Sound},
                                                       {&m_Button_Music, GameData::m_setting_Music},
                                                       {&m_Button_Voice, GameData::m_setting_Voice}};
  for (const auto& [ref, setting] : switches) {
    Button* button = ref->get();
    if (!button) continue;
    if (Image* face = button->object().get<Image>()) face->color = setting != 0 ? m_colorOn : m_colorOff;
    if (Node* off = button->node().find("Off")) off->object().setActive(setting == 0);
  }
}

}  // namespace sv
