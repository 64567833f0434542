// The desktop program around a world: a GLFW window with an OpenGL ES 3.0 context, the frame
// loop, and the mouse and keyboard. It knows nothing of the game: the entry point builds the
// world and its scenes, sets the key hook, and hands both over.
//
// Each frame: events are pumped (the mouse reaches the world's Touches as finger 0, in
// framebuffer pixels from the top left, while the left button is held), the framebuffer size
// goes to the Interface, the world advances by the clock's time since the last frame (at most
// 0.1 s, so a stall never makes the game jump), then the 3D scene and the interface are drawn
// and the buffers swapped with vsync. A minimized window pauses the game. The time between frames
// drives the scene's quality level (gfx::QualityGovernor), unless --quality or SUMVILLE_QUALITY
// pins it.
#pragma once

#include <functional>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/core/World.h"

struct GLFWwindow;

namespace sv {

class NativeApp {
 public:
  NativeApp(World& world, AppOptions options);
  ~NativeApp();
  NativeApp(const NativeApp&) = delete;
  NativeApp& operator=(const NativeApp&) = delete;

  // Called for every key press and release (repeats are left out) with a code from
  // platform/app/Keys.h, before the next frame advances. When the window loses focus, every
  // key still held is reported released.
  std::function<void(int key, bool down)> onKey;

  // Opens the window and runs frames until it is closed or the frame count is reached, then
  // tells the world's AppLifecycle it is closing (a minimised window tells it Hidden). 0 on success; 1 when the window or the renderer cannot start or the screenshot cannot be
  // saved (each reason logged).
  int run();

 private:
  static void KeyEvent(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void MouseButtonEvent(GLFWwindow* window, int button, int action, int mods);
  static void CursorEvent(GLFWwindow* window, double x, double y);
  static void FocusEvent(GLFWwindow* window, int focused);

  int runFrames();
  bool openWindow();
  Vec2 toFramebuffer(double x, double y) const;
  void releaseHeldInput();

  World& m_world;
  AppOptions m_options;
  GLFWwindow* m_window = nullptr;
  bool m_mouseDown = false;
  std::vector<int> m_heldKeys;
};

}  // namespace sv
