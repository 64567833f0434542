// What the page, the browser tests and the tools may ask the running game through ccall
// (web/index.html wraps them):
//   sumville_dump_state()        the text the installed dump gives (the game's state as JSON)
//   sumville_element_box(name)   {"x","y","width","height"} of the topmost active element with
//                                that name, in CSS pixels of the canvas, or null
//   sumville_label_box(text)     the same for the topmost active label showing exactly that text
//   sumville_clock()             {"frames": frames drawn, "seconds": game seconds unscaled}
//   sumville_memory()            {"heap": bytes of wasm memory, "in_use": bytes malloc hands out}
//   sumville_letters(text)       {"languages": the languages whose letters arrived, "missing":
//                                the code points of `text` the interface's font cannot draw}
// Each returned text stays valid until the next call of the same function. Before Install they
// answer "null" (or zeros).
#pragma once

#include <functional>
#include <string>

#include "platform/app/web/WebApp.h"
#include "platform/core/World.h"

namespace sv {

// The world and the app must live as long as the page.
void InstallPageHooks(World& world, WebApp& app, std::function<std::string(World&)> dumpState);

}  // namespace sv
