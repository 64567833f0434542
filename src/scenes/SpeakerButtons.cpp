/*
 * Creates a holder with a SpeakButton and a clickable button inside it, and links the two: the
 * click goes to the SpeakButton, which knows the label and how to read it.
 */
#include "scenes/SpeakerButtons.h"

#include "scenes/Palette.h"

namespace sv {

SpeakButton& AddSpeakerButton(World& world, const char* name, Node* parent, kit::Place place, Label& source,
                              bool readAsQuestion) {
  SceneObject& holder = kit::Element(world, name, parent, place);
  SpeakButton& speaker = holder.add<SpeakButton>();
  speaker.m_source = source;
  speaker.m_readAsQuestion = readAsQuestion;
  // Centred at the holder's own size, so it covers the holder exactly.
  Button& button = kit::MakeButton(world, "Button_Speak", &holder.node(), kit::Place{{0.5f, 0.5f}, place.size}, "",
                                   palette::kBlue, 64, "speaker");
  kit::OnClick(button, speaker, &SpeakButton::Click_Speak);
  speaker.m_button = button.object();
  return speaker;
}

}  // namespace sv
