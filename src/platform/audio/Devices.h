// This platform's sound device and voice (the native/ or web/ file of the same name).
#pragma once

#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Speech.h"

namespace sv {

class Audio;

// The sound device through OpenAL, or null (after one log line) when there is none: the game
// then runs silent. In the browser the device waits for the first touch, click or key (browsers
// start Web Audio suspended) and holds while the tab is hidden or the page holds the frames.
std::unique_ptr<AudioOutput> OpenSoundDevice();
// The browser only: opens the device at the page's first touch, click or key and installs it in
// `audio` (which plays silently until then). A page's first AudioContext costs the browser a long
// pause to make, and none may sound before a gesture anyway.
void OpenSoundDeviceAtFirstTouch(Audio& audio);
// The voice: eSpeak NG on the desktop, the browser's speech synthesis on the web. Null, after
// one log line, when it cannot start.
std::unique_ptr<SpeechEngine> OpenVoice();

}  // namespace sv
