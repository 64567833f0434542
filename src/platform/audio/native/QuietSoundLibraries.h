// OpenAL Soft, and the ALSA library it loads, write their own complaints to stderr: a dozen lines
// at every start on a machine without a sound card. The game says what matters in one line of
// its own, so before OpenAL first starts ALSA's messages go nowhere and OpenAL Soft logs nothing,
// unless the player asked for OpenAL Soft's log (ALSOFT_LOGLEVEL set): then both speak as usual.
#pragma once

namespace sv {

// Once per process, before the first OpenAL call; later calls do nothing.
void QuietSoundLibraries();

}  // namespace sv
