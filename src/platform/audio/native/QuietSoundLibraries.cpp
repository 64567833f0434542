#include "platform/audio/native/QuietSoundLibraries.h"

#include <dlfcn.h>  // Required for: dlopen, dlsym (libasound is OpenAL Soft's to load; the game does not link it)

#include <cstdlib>

namespace sv {
namespace {

// An ALSA snd_lib_error_handler_t that drops the message.
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

}  // namespace

void QuietSoundLibraries() {
  static bool done = false;
  if (done) return;
  done = true;
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  setenv("ALSOFT_LOGLEVEL", "0", 0);  // read when OpenAL Soft first starts
  // Loaded once and kept: OpenAL Soft's own dlopen then gets this same copy, handler and all.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA here: nothing of it to quiet
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
}

}  // namespace sv
