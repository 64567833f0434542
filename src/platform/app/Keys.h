// Key codes the app hands to the game's key hook (NativeApp::onKey). They are GLFW's numbers,
// which emscripten's GLFW uses as well, so one mapping serves both builds; letters and digits
// are their upper-case ASCII codes ('W', '7'). Plain constants: game code may include this
// without any window library.
#pragma once

namespace sv::keys {

inline constexpr int Space = 32;
inline constexpr int Escape = 256;
inline constexpr int Enter = 257;
inline constexpr int Tab = 258;
inline constexpr int Backspace = 259;
inline constexpr int Right = 262;
inline constexpr int Left = 263;
inline constexpr int Down = 264;
inline constexpr int Up = 265;

}  // namespace sv::keys
