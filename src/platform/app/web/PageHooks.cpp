#include "platform/app/web/PageHooks.h"

#include <emscripten.h>        // Required for: EMSCRIPTEN_KEEPALIVE
#include <emscripten/heap.h>   // Required for: emscripten_get_heap_size
#include <emscripten/html5.h>  // Required for: emscripten_get_element_css_size
#include <malloc.h>            // Required for: mallinfo

#include <cstdio>
#include <utility>

#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"

namespace sv {
namespace {

World* g_world = nullptr;
WebApp* g_app = nullptr;
std::function<std::string(World&)> g_dumpState;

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

void InstallPageHooks(World& world, WebApp& app, std::function<std::string(World&)> dumpState) {
  g_world = &world;
  g_app = &app;
  g_dumpState = std::move(dumpState);
}

}  // namespace sv

using sv::g_app;
using sv::g_world;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sumville_dump_state() {
  static std::string text;
  text = g_world && sv::g_dumpState ? sv::g_dumpState(*g_world) : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_element_box(const char* name) {
  static std::string text;
  text = name ? sv::BoxOfTopmost([&](const sv::Rect& rect) { return rect.object().name() == name; }) : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_label_box(const char* shown) {
  static std::string text;
  text = shown ? sv::BoxOfTopmost([&](const sv::Rect& rect) {
    const sv::Label* label = rect.object().get<sv::Label>();
    return label && label->isActiveAndEnabled() && label->text == shown;
  })
               : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_clock() {
  static std::string text;
  text = "{\"frames\":" + std::to_string(g_app ? g_app->framesDrawn() : 0) +
         ",\"seconds\":" + sv::Number(g_world ? g_world->unscaledTime() : 0.0) + "}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_memory() {
  static std::string text;
  const struct mallinfo heap = mallinfo();
  text =
      "{\"heap\":" + std::to_string(emscripten_get_heap_size()) + ",\"in_use\":" + std::to_string(heap.uordblks) + "}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sumville_letters(const char* shown) {
  static std::string text;
  if (!g_app) return "null";
  text = "{\"languages\":[";
  if (g_app->letters) {
    const char* comma = "";
    for (const std::string& tag : g_app->letters->languages()) {
      text += comma + ("\"" + tag + "\"");  // tags are letters, digits and '-'
      comma = ",";
    }
  }
  text += "],\"missing\":[";
  const char* comma = "";
  for (char32_t c : g_app->lettersMissing(shown ? shown : "")) {
    text += comma + std::to_string(static_cast<unsigned long>(c));
    comma = ",";
  }
  text += "]}";
  return text.c_str();
}

}  // extern "C"
