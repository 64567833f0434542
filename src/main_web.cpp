// The browser game: builds the world with the game's scenes, installs the progress saved in the
// browser's localStorage and hands the frame loop to the page's canvas from the start menu.
// What the page may ask the game is in platform/app/web/PageHooks.h.
#include <memory>

#include "platform/app/web/PageHooks.h"
#include "platform/app/web/WebApp.h"
#include "platform/services/Runtime.h"
#include "platform/services/web/LocalStoragePreferenceStore.h"
#include "scenes/GameScenes.h"
#include "session/KeyboardControls.h"
#include "session/StateDump.h"

int main() {
  using namespace sv;
  // The game lives as long as the page: main returns into the browser's frame loop, so nothing
  // here may live on main's stack.
  auto* runtime = new Runtime();
  runtime->usePreferences(std::make_unique<LocalStoragePreferenceStore>());
  auto* world = new World(*runtime);
  RegisterGameScenes(*world);
  world->loadSceneNow(kStartMenuBuildIndex);

  auto* keyboard = new KeyboardControls(*world);
  auto* app = new WebApp(*world);
  app->onKey = [keyboard](int key, bool down) { keyboard->onKey(key, down); };
  InstallPageHooks(*world, *app, [](World& w) { return DumpState(w); });
  return app->run();
}
