// The browser game: builds the world with the game's scenes, installs the progress saved in the
// browser's localStorage, opens the sound and the voice, and hands the frame loop to the page's
// canvas from the start menu. What the page may ask the game is in platform/app/web/PageHooks.h.
#include <functional>
#include <memory>

#include "platform/app/web/PageHooks.h"
#include "platform/app/web/WebApp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Devices.h"
#include "platform/gfx/LanguageLetters.h"
#include "platform/services/Runtime.h"
#include "platform/services/web/LocalStoragePreferenceStore.h"
#include "platform/text/SystemLanguages.h"
#include "parents/LanguageChoice.h"
#include "scenes/GameScenes.h"
#include "session/KeyboardControls.h"
#include "session/StateDump.h"

int main() {
  using namespace sv;
  // The game lives as long as the page: main returns into the browser's frame loop, so nothing
  // here may live on main's stack.
  auto* runtime = new Runtime();
  runtime->usePreferences(std::make_unique<LocalStoragePreferenceStore>());
  // Installed before the first language is taken, so that its letters are fetched with its texts.
  auto* letters = new gfx::LanguageLetters();
  FetchLettersWith(letters->fetcher());
  StartLanguage(SystemLanguages());
  auto* world = new World(*runtime);
  std::function<bool()> makeSounds = RegisterGameScenesSoundsLater(*world);
  Audio& audio = world->service<Audio>();
  OpenSoundDeviceAtFirstTouch(audio);
  std::unique_ptr<SpeechEngine> voice = OpenVoice();
  audio.useSpeech(voice ? std::move(voice) : std::make_unique<RecordingSpeech>(false));

  auto* keyboard = new KeyboardControls(*world);
  auto* app = new WebApp(*world);
  app->letters = letters;
  // The start menu is built, and the sounds made, in tasks of their own (WebApp), and the sound
  // device opened at the first touch: a phone's browser stays responsive all through the start.
  app->beforeFrames = [world] { world->loadSceneNow(kStartMenuBuildIndex); };
  app->afterFirstFrame = std::move(makeSounds);
  app->onKey = [keyboard](int key, bool down) { keyboard->onKey(key, down); };
  InstallPageHooks(*world, *app, [](World& w) { return DumpState(w); });
  return app->run();
}
