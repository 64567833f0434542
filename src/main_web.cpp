// The browser game: builds the world with the game's scenes, installs the progress saved in the
// browser's localStorage and hands the frame loop to the page's canvas from build index 0.
//
// For the browser tests and tools the page can ask, through ccall (web/index.html wraps them):
//   sumville_dump_state()        the state as one line of JSON (session/StateDump.h)
//   sumville_element_box(name)   {"x","y","width","height"} of the topmost active element with
//                                that name, in CSS pixels of the canvas, or null
//   sumville_label_box(text)     the same for the topmost active label showing exactly that text
//                                (every button's label is named "Text": answers differ by what they show)
//   sumville_clock()             {"frames": frames drawn, "seconds": game seconds unscaled}
//   sumville_memory()            {"heap": bytes of wasm memory, "in_use": bytes malloc hands out}
// Each returned text stays valid until the next call of the same function.
#include <emscripten.h>        // Required for: EMSCRIPTEN_KEEPALIVE
#include <emscripten/heap.h>   // Required for: emscripten_get_heap_size
#include <emscripten/html5.h>  // Required for: emscripten_get_element_css_size
#include <malloc.h>            // Required for: mallinfo

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/web/WebApp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Devices.h"
#include "platform/services/Preferences.h"
#include "platform/services/web/LocalStoragePreferenceStore.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameScenes.h"
#include "session/KeyboardControls.h"
#include "session/StateDump.h"

namespace {

using namespace sv;

// The game lives as long as the page: main returns into the browser's frame loop, so nothing
// here may live on main's stack.
World* g_world = nullptr;
WebApp* g_app = nullptr;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The box of the topmost active element that `matches`, in CSS pixels of the canvas, as JSON.
template <class Match>
std::string BoxOfTopmost(Match matches) {
  if (!g_world) return "null";
  Interface& ui = g_world->service<Interface>();
  const Rect* target = nullptr;
  for (const Rect* rect : ui.drawOrder())
    if (matches(*rect)) target = rect;  // later ones lie above
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (!target || ui.screenSize().x <= 0.0f) return "null";
  const double cssPerPixel = cssWidth / ui.screenSize().x;
  const Box box = target->box();
  const Vec2 min = ui.toScreen(box.min);
  const Vec2 size = ui.toScreen(box.size());
  return "{\"x\":" + Number(min.x * cssPerPixel) + ",\"y\":" + Number(min.y * cssPerPixel) +
         ",\"width\":" + Number(size.x * cssPerPixel) + ",\"height\":" + Number(size.y * cssPerPixel) + "}";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sumville_dump_state() {
  static std::string text;
  text = g_world ? DumpState(*g_world) : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_element_box(const char* name) {
  static std::string text;
  text = name ? BoxOfTopmost([&](const Rect& rect) { return rect.object().name() == name; }) : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_label_box(const char* shown) {
  static std::string text;
  text = shown ? BoxOfTopmost([&](const Rect& rect) {
    const Label* label = rect.object().get<Label>();
    return label && label->isActiveAndEnabled() && label->text == shown;
  })
               : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_clock() {
  static std::string text;
  text = "{\"frames\":" + std::to_string(g_app ? g_app->framesDrawn() : 0) +
         ",\"seconds\":" + Number(g_world ? g_world->unscaledTime() : 0.0) + "}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_memory() {
  static std::string text;
  const struct mallinfo heap = mallinfo();
  text =
      "{\"heap\":" + std::to_string(emscripten_get_heap_size()) + ",\"in_use\":" + std::to_string(heap.uordblks) + "}";
  return text.c_str();
}

}  // extern "C"

int main() {
  Preferences::Use(std::make_unique<LocalStoragePreferenceStore>());
  g_world = new World();
  RegisterGameScenes(*g_world);
  Audio& audio = g_world->service<Audio>();
  if (std::unique_ptr<AudioOutput> device = OpenSoundDevice()) audio.useOutput(std::move(device));
  std::unique_ptr<SpeechEngine> voice = OpenVoice();
  audio.useSpeech(voice ? std::move(voice) : std::make_unique<RecordingSpeech>(false));
  g_world->loadSceneNow(kStartMenuBuildIndex);

  auto* keyboard = new KeyboardControls(*g_world);
  g_app = new WebApp(*g_world);
  g_app->onKey = [keyboard](int key, bool down) { keyboard->onKey(key, down); };
  return g_app->run();
}
