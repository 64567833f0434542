// The browser program around a world: a WebGL2 context on the page's <canvas id="canvas">, the
// frame loop on the display's refresh, and touches, the mouse and the keyboard. Like NativeApp it
// knows nothing of the game: the entry point builds the world, sets the key hook, and calls run.
//
// Each frame: the canvas backing store is matched to its CSS size times the device pixel ratio,
// that framebuffer size goes to the Interface, the world advances by the clock's time since the
// last frame (at most 0.1 s), then the 3D scene and the interface are drawn. Frames come from
// requestAnimationFrame; the time between them drives the scene's quality level
// (gfx::QualityGovernor), which starts one step down on SwiftShader and which the page's address
// can pin (?quality=0..5). Module.quality and Module.qualityText tell the level drawn.
//
// Fingers reach the world's Touches in framebuffer pixels from the canvas's top left: each
// browser touch gets the lowest free finger id from 1 up (browsers hand out large or reused
// identifiers), the mouse is finger 0 while its left button is held, and the mouse events a
// browser makes up after a touch are dropped. Keys go to onKey as GLFW codes.
//
// While the tab is hidden, or while the page holds the game (Module.holdFrames is true, e.g.
// while it asks for the phone to be turned sideways), nothing is drawn and game time stands
// still; the held time is skipped, not caught up. A hidden tab and the pagehide event tell the
// world's AppLifecycle Hidden (the page may be ended without another word). A lost WebGL
// context is waited out and the renderers are made again when the browser restores it.
//
// The page may define these hooks on Module: onFirstFrame() once the first frame is drawn, and
// onAppError(reason, message) when the game cannot start or go on ("webgl2": no WebGL2
// context; "renderer": the shaders or the font failed; "crash": an exception left a frame, which
// stops the loop for good).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/gfx/LanguageLetters.h"
#include "platform/gfx/RenderQuality.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

namespace sv {

class InterfaceRenderer;
namespace gfx {
class SceneRenderer;
}

class WebApp {
 public:
  explicit WebApp(World& world);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Called for every key press and release (repeats are left out) with a code from
  // platform/app/Keys.h, before the next frame advances. When the page loses the focus or is
  // hidden, every key still held is reported released.
  std::function<void(int key, bool down)> onKey;
  // Start-up work of the game's that needs no renderer (building the first scene): run in a
  // browser task of its own before the first frame, so that no task of the start is long.
  std::function<void()> beforeFrames;
  // Work that can wait until the page shows the game (making the sounds, which cannot play
  // before the first tap anyway): called once a browser task after the first frame, a piece
  // each time, until it returns false.
  std::function<bool()> afterFirstFrame;
  // The languages' letters the page fetches (installed as the texts' letters fetch before the
  // first language is taken): the interface's font starts with the base characters only and
  // takes these, at the start and again when a lost context comes back. Without it the font
  // holds the base only.
  gfx::LanguageLetters* letters = nullptr;

  // Makes the context and the renderers in tasks of the browser's of their own (the interface's
  // font a dozen glyphs a task, its shaders apart from it), and hands
  // the frame loop to the browser. Returns 0 at once: the browser calls the rest and the frames
  // (keep the app and the world on the heap). When there is no WebGL2 context or a renderer
  // cannot start, the page hears it through onAppError.
  int run();

  // Frames drawn so far (tests and figures read it through the entry point).
  long framesDrawn() const { return m_framesDrawn; }
  // The characters of `text` (UTF-8) the interface's font cannot draw yet (tests read it
  // through the entry point); all of them before the font is made.
  std::vector<char32_t> lettersMissing(const std::string& text) const;

 private:
  static void StartStep(void* app);
  static void LaterStep(void* app);
  static void Frame(void* app);
  static int TouchEvent(int type, const EmscriptenTouchEvent* event, void* app);
  static int MouseEvent(int type, const EmscriptenMouseEvent* event, void* app);
  static int KeyEvent(int type, const EmscriptenKeyboardEvent* event, void* app);
  static int VisibilityEvent(int type, const EmscriptenVisibilityChangeEvent* event, void* app);
  static int BlurEvent(int type, const EmscriptenFocusEvent* event, void* app);
  static int ContextLostEvent(int type, const void* reserved, void* app);
  static int ContextRestoredEvent(int type, const void* reserved, void* app);

  bool createContext();
  bool createRenderers();
  void takeLetters();
  void failToStart();
  void startFrames();
  void chooseStartingQuality();
  void stop();  // for good: after a fault the page shows its error card instead
  void frame();
  Vec2 matchCanvasToWindow();
  Vec2 toFramebuffer(double cssX, double cssY) const;
  int fingerFor(long identifier, bool create);
  void releaseHeldInput();

  struct TouchSlot {
    long identifier;
    int finger;
  };

  World& m_world;
  int m_context = 0;
  std::unique_ptr<gfx::SceneRenderer> m_scene;
  std::unique_ptr<InterfaceRenderer> m_interface;
  gfx::QualityGovernor m_quality;
  Vec2 m_framebuffer{0.0f};
  Vec2 m_cssSize{0.0f};
  double m_lastFrameMs = 0.0;
  bool m_restartClock = true;  // the next frame is the first after start, a hold or a hidden tab
  bool m_contextLost = false;
  bool m_stopped = false;
  int m_startStep = 0;
  bool m_firstFrameReported = false;
  long m_framesDrawn = 0;
  std::vector<TouchSlot> m_touches;
  double m_lastTouchMs = -1e9;
  bool m_mouseDown = false;
  std::vector<int> m_heldKeys;
};

}  // namespace sv
