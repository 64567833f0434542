// Speaker buttons beside the questions and the help lines: a round button with the speaker
// picture, big enough for a thumb.
#pragma once

#include "menus/SpeakButton.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {

inline constexpr float kSpeakerButtonSize = 150.0f;

// A speaker button named "Button_Speak" in a holder named `name`, at `place` (its size is the
// button's) under `parent`, reading `source` aloud.
SpeakButton& AddSpeakerButton(World& world, const char* name, Node* parent, kit::Place place, Label& source,
                              bool readAsQuestion);

}  // namespace sv
