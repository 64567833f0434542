#include "platform/app/web/WebApp.h"

#include <emscripten.h>        // Required for: EM_JS, emscripten_set_main_loop_arg
#include <emscripten/html5.h>  // Required for: the DOM event callbacks and the WebGL context

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

#include "platform/app/Keys.h"
#include "platform/core/AppLifecycle.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/gl/InterfaceRenderer.h"
#include "platform/gfx/gl/SceneRenderer.h"
#include "platform/input/Touches.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "platform/ui/Interface.h"

// The EM_JS bodies are JavaScript, which the C++ formatter would break.
// clang-format off
// The page's say on whether frames may run: not while the tab is hidden, nor while the page
// holds the game (it sets Module.holdFrames while it asks for the phone to be turned).
EM_JS(int, sv_web_page_holds, (), {
  return (document.hidden || Module['holdFrames']) ? 1 : 0;
});

// Where the canvas's top left lies in the window, in CSS pixels.
EM_JS(void, sv_web_canvas_origin, (double* left, double* top), {
  var canvas = document.getElementById('canvas');
  var box = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
  HEAPF64[left >> 3] = box.left;
  HEAPF64[top >> 3] = box.top;
});

// The safe-area insets the page measured (CSS pixels: left, top, right, bottom), 0 without.
EM_JS(void, sv_web_safe_insets, (double* insets), {
  var measured = typeof window['sumvilleSafeArea'] === 'function' ? window['sumvilleSafeArea']() : [0, 0, 0, 0];
  for (var i = 0; i < 4; ++i) HEAPF64[(insets >> 3) + i] = Number(measured[i]) || 0;
});

// The renderer behind WebGL: browsers mask GL_RENDERER ("WebKit WebGL"), and the debug
// extension, where the browser offers it, tells a software rasterizer (SwiftShader) apart. The
// page asks before the game starts (Module.rendererName), as the question is slow.
EM_JS(void, sv_web_renderer_name, (char* out, int size), {
  var name = Module["rendererName"];
  if (typeof name !== "string") {
    try {
      var gl = document.getElementById("canvas").getContext("webgl2");
      var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
      name = gl ? String(gl.getParameter(info ? info["UNMASKED_RENDERER_WEBGL"] : gl["RENDERER"])) : "";
    } catch (error) {
      name = "";
    }
  }
  stringToUTF8(name, out, size);
});

// A pinned quality level from the page's address (?quality=0..5), or -1 to adapt.
EM_JS(int, sv_web_pinned_quality, (), {
  var match = /[?&]quality=([0-9])(&|$)/.exec(location.search);
  return match ? Number(match[1]) : -1;
});

// The level now drawn, for the page, the tests and the figures (Module.quality).
EM_JS(void, sv_web_quality_changed, (int level, const char* text), {
  Module['quality'] = level;
  Module['qualityText'] = UTF8ToString(text);
});

EM_JS(void, sv_web_first_frame, (), {
  if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
});

// html5.h has no pagehide callback: the page calls back into sv_web_page_hidden below. The
// event comes when the tab is closed, the browser leaves the page or a phone drops it, also
// when visibilitychange never came.
EM_JS(void, sv_web_watch_pagehide, (void* world), {
  window.addEventListener('pagehide', function() { _sv_web_page_hidden(world); });
});

EM_JS(void, sv_web_app_error, (const char* reason, const char* message), {
  if (typeof Module['onAppError'] === 'function') Module['onAppError'](UTF8ToString(reason), UTF8ToString(message));
});
// clang-format on

// The page may come back from the browser's back-forward cache: that is Hidden, not Closing.
extern "C" EMSCRIPTEN_KEEPALIVE void sv_web_page_hidden(void* world) {
  static_cast<sv::World*>(world)->service<sv::AppLifecycle>().notify(sv::AppLifecycle::Going::Hidden);
}

namespace sv {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr float kLongestFrame = 0.1f;
constexpr float kFirstFrame = 1.0f / 60.0f;
// A browser sends made-up mouse events for a tap some time after the touch ends (300 ms on old
// phones, more on slow ones): mouse events this soon after a touch are those, not a real mouse.
constexpr double kEmulatedMouseMs = 1000.0;

// KeyboardEvent.code names the physical key, as GLFW's codes do, so WASD stays where it is on
// any keyboard layout. 0 for keys the game has no code for.
int GlfwKeyFor(std::string_view code) {
  struct Named {
    const char* code;
    int key;
  };
  static const Named kNamed[] = {
      {"ArrowUp", keys::Up},  {"ArrowDown", keys::Down},      {"ArrowLeft", keys::Left}, {"ArrowRight", keys::Right},
      {"Space", keys::Space}, {"Escape", keys::Escape},       {"Enter", keys::Enter},    {"NumpadEnter", keys::Enter},
      {"Tab", keys::Tab},     {"Backspace", keys::Backspace},
  };
  for (const Named& named : kNamed)
    if (code == named.code) return named.key;
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  return 0;
}

WebApp& AppOf(void* app) { return *static_cast<WebApp*>(app); }

}  // namespace

WebApp::WebApp(World& world) : m_world(world), m_quality(gfx::kBestQuality) {}

WebApp::~WebApp() {
  // Only reached when run failed: once the loop runs, the app lives as long as the page.
  if (letters) letters->addTo(nullptr);
  m_interface.reset();
  m_scene.reset();
  if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

bool WebApp::createRenderers() {
  if (letters) letters->addTo(nullptr);
  m_scene = std::make_unique<gfx::SceneRenderer>();
  m_interface = std::make_unique<InterfaceRenderer>();
  if (!m_scene->init() || !m_interface->beginFont(gfx::InterfaceFont::Characters::Base) ||
      m_interface->continueFont(std::numeric_limits<int>::max()) != gfx::InterfaceFont::LoadStep::Done ||
      !m_interface->makePrograms())
    return false;
  takeLetters();
  m_scene->setQuality(gfx::QualityAt(m_quality.level()));
  return true;
}

void WebApp::takeLetters() {
  if (!letters) return;
  InterfaceRenderer* renderer = m_interface.get();
  letters->addTo([renderer](const std::vector<unsigned char>& bytes) { return renderer->addLetters(bytes); });
}

std::vector<char32_t> WebApp::lettersMissing(const std::string& text) const {
  const gfx::InterfaceFont* font = m_interface ? m_interface->font() : nullptr;
  std::vector<char32_t> missing;
  for (char32_t c : gfx::DecodeUtf8(text))
    if (!font || !font->glyph(c)) missing.push_back(c);
  return missing;
}

void WebApp::chooseStartingQuality() {
  char renderer[256] = {};
  sv_web_renderer_name(renderer, sizeof renderer);
  const int pinned = sv_web_pinned_quality();
  m_quality = gfx::QualityGovernor(pinned >= 0 ? pinned : gfx::StartingQuality(renderer));
  if (pinned >= 0) m_quality.pin(pinned);
  DebugLog::Log(std::string("renderer: quality ") + (pinned >= 0 ? "pinned at " : "starts at ") +
                gfx::DescribeQuality(m_quality.level()) + " on " + (renderer[0] ? renderer : "an unnamed renderer"));
  sv_web_quality_changed(m_quality.level(), gfx::DescribeQuality(m_quality.level()).c_str());
}

int WebApp::run() {
  emscripten_async_call(StartStep, this, 0);
  return 0;
}

bool WebApp::createContext() {
  // web/index.html makes this context first, with these attributes: change both together.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;  // an opaque canvas: the page behind never shows through
  // The scene renderer multisamples in a framebuffer of its own, as the quality level says.
  attributes.antialias = EM_FALSE;
  // Depth for the levels where the scene draws straight into the canvas; no stencil, which
  // nothing draws with (the browser would clear and keep one the canvas's size all the same).
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  m_context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (m_context <= 0) {
    DebugLog::Error("window: this browser gives no WebGL2 context (error " + std::to_string(m_context) + ")");
    // TRANSLATORS: on the web page's fault card, for a parent: the browser cannot draw 3D.
    sv_web_app_error("webgl2", Tr("This browser cannot draw the game (it has no WebGL2).").c_str());
    return false;
  }
  emscripten_webgl_make_context_current(m_context);
  matchCanvasToWindow();
  chooseStartingQuality();
  return true;
}

// The start is cut into a few tasks of the browser's, each short, so that the page answers
// taps and paints its loading sun between them instead of freezing for the whole start.
void WebApp::StartStep(void* app) {
  WebApp& self = AppOf(app);
  if (self.m_stopped) return;
  switch (self.m_startStep++) {
    case 0:
      if (!self.createContext()) {
        self.m_stopped = true;
        return;
      }
      break;
    case 1:
      self.m_scene = std::make_unique<gfx::SceneRenderer>();
      if (!self.m_scene->init()) return self.failToStart();
      self.m_scene->setQuality(gfx::QualityAt(self.m_quality.level()));
      break;
    case 2:
      self.m_interface = std::make_unique<InterfaceRenderer>();
      // The base only: a language's letters come from its own file (takeLetters).
      if (!self.m_interface->beginFont(gfx::InterfaceFont::Characters::Base)) return self.failToStart();
      break;
    case 3: {
      // The font's distance fields, a dozen glyphs a task (a few milliseconds each).
      const auto step = self.m_interface->continueFont(12);
      if (step == gfx::InterfaceFont::LoadStep::Failed) return self.failToStart();
      if (step == gfx::InterfaceFont::LoadStep::More) --self.m_startStep;
      if (step == gfx::InterfaceFont::LoadStep::Done) self.takeLetters();
      break;
    }
    case 4:
      if (!self.m_interface->makePrograms()) return self.failToStart();
      break;
    case 5:
      if (self.beforeFrames) self.beforeFrames();
      break;
    default:
      self.startFrames();
      return;
  }
  emscripten_async_call(StartStep, app, 0);
}

void WebApp::LaterStep(void* app) {
  WebApp& self = AppOf(app);
  if (self.m_stopped || !self.afterFirstFrame) return;
  if (self.afterFirstFrame()) emscripten_async_call(LaterStep, app, 0);
}

void WebApp::failToStart() {
  m_stopped = true;
  DebugLog::Error("renderer: cannot start on this browser's WebGL2");
  // TRANSLATORS: on the web page's fault card, for a parent: the game could not start drawing.
  sv_web_app_error("renderer", Tr("The game's pictures could not be prepared on this browser.").c_str());
}

void WebApp::startFrames() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, TouchEvent);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, TouchEvent);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, TouchEvent);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, TouchEvent);
  // A drag that leaves the canvas still moves and ends: the window sees the rest of it.
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, MouseEvent);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseEvent);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseEvent);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyEvent);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyEvent);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, BlurEvent);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, VisibilityEvent);
  sv_web_watch_pagehide(&m_world);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, ContextLostEvent);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, ContextRestoredEvent);

  // 0 frames per second: on the display's refresh (requestAnimationFrame), which the browser
  // also stops for a hidden tab.
  emscripten_set_main_loop_arg(Frame, this, 0, EM_FALSE);
}

// One of the two functions the web link lets catch (EXCEPTION_CATCHING_ALLOWED in CMakeLists.txt,
// by its mangled name): renamed, it would no longer catch.
void WebApp::Frame(void* app) {
  WebApp& self = AppOf(app);
  try {
    self.frame();
  } catch (const std::exception& error) {
    // Left to the browser, the exception would stop the loop with the frozen last frame on
    // screen; a child is better served by a message that offers to start again.
    self.stop();
    DebugLog::Error(std::string("the game stopped: ") + error.what());
    // TRANSLATORS: on the web page's fault card (with a button to start again) after the game
    // stopped on a fault.
    sv_web_app_error("crash", Tr("Something went wrong and the game stopped.").c_str());
  }
}

void WebApp::stop() {
  m_stopped = true;
  emscripten_cancel_main_loop();
}

Vec2 WebApp::matchCanvasToWindow() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  int currentWidth = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &currentWidth, &currentHeight);
  // Setting the size clears the canvas and reallocates its buffers: only when it changed.
  if (width > 0 && height > 0 && (width != currentWidth || height != currentHeight))
    emscripten_set_canvas_element_size(kCanvas, width, height);
  m_cssSize = Vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
  m_framebuffer = Vec2(static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0)));
  return m_framebuffer;
}

void WebApp::frame() {
  if (m_contextLost || sv_web_page_holds()) {
    m_restartClock = true;
    return;
  }
  const Vec2 pixels = matchCanvasToWindow();
  if (pixels.x < 1.0f || pixels.y < 1.0f) {
    m_restartClock = true;  // a canvas with no size yet (the page is still laying out)
    return;
  }
  const double now = emscripten_get_now();
  const float dt = m_restartClock ? kFirstFrame
                                  : std::clamp(static_cast<float>((now - m_lastFrameMs) / 1000.0), 0.0f, kLongestFrame);
  if (!m_restartClock && m_quality.addFrame((now - m_lastFrameMs) / 1000.0)) {
    m_scene->setQuality(gfx::QualityAt(m_quality.level()));
    const std::string text = gfx::DescribeQuality(m_quality.level());
    DebugLog::Log("renderer: quality " + text);
    sv_web_quality_changed(m_quality.level(), text.c_str());
  }
  m_lastFrameMs = now;
  m_restartClock = false;

  m_world.service<Interface>().setScreenSize(pixels);
  // Twice a second is enough: the insets only change when the phone turns or the page resizes.
  if (m_framesDrawn % 30 == 0) {
    double insets[4] = {0.0, 0.0, 0.0, 0.0};
    sv_web_safe_insets(insets);
    const Vec2 perCss = toFramebuffer(1.0, 1.0) - toFramebuffer(0.0, 0.0);
    m_world.service<Interface>().setSafeInsets(Vec4(static_cast<float>(insets[0]) * perCss.x,
                                                    static_cast<float>(insets[1]) * perCss.y,
                                                    static_cast<float>(insets[2]) * perCss.x,
                                                    static_cast<float>(insets[3]) * perCss.y));
  }
  m_world.advance(dt);
  // The interface is laid out first, so the scene skips what its opaque panels will hide.
  m_interface->paint(m_world, pixels);
  m_scene->draw(m_world, pixels, m_interface->opaqueBoxes());
  m_interface->drawPainted(pixels);
  ++m_framesDrawn;
  if (!m_firstFrameReported) {
    m_firstFrameReported = true;
    sv_web_first_frame();
    if (afterFirstFrame) emscripten_async_call(LaterStep, this, 0);
  }
}

Vec2 WebApp::toFramebuffer(double cssX, double cssY) const {
  const float sx = m_cssSize.x > 0.0f ? m_framebuffer.x / m_cssSize.x : 1.0f;
  const float sy = m_cssSize.y > 0.0f ? m_framebuffer.y / m_cssSize.y : 1.0f;
  return Vec2(static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy);
}

int WebApp::fingerFor(long identifier, bool create) {
  for (const TouchSlot& slot : m_touches)
    if (slot.identifier == identifier) return slot.finger;
  if (!create) return -1;
  int finger = 1;
  while (std::any_of(m_touches.begin(), m_touches.end(), [&](const TouchSlot& slot) { return slot.finger == finger; }))
    ++finger;
  m_touches.push_back({identifier, finger});
  return finger;
}

int WebApp::TouchEvent(int type, const EmscriptenTouchEvent* event, void* app) {
  WebApp& self = AppOf(app);
  self.m_lastTouchMs = emscripten_get_now();
  Touches& touches = self.m_world.service<Touches>();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    if (!point.isChanged) continue;
    const Vec2 at = self.toFramebuffer(point.targetX, point.targetY);
    const long identifier = point.identifier;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (self.fingerFor(identifier, false) >= 0) continue;  // a start the browser repeated
      touches.press(self.fingerFor(identifier, true), at);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      if (const int finger = self.fingerFor(identifier, false); finger >= 0) touches.move(finger, at);
    } else {
      const int finger = self.fingerFor(identifier, false);
      if (finger < 0) continue;
      if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        touches.release(finger, at);
      else
        touches.cancel(finger);
      std::erase_if(self.m_touches, [&](const TouchSlot& slot) { return slot.identifier == identifier; });
    }
  }
  // Keeps the page from scrolling, zooming or making up mouse events from these touches.
  return EM_TRUE;
}

int WebApp::MouseEvent(int type, const EmscriptenMouseEvent* event, void* app) {
  WebApp& self = AppOf(app);
  if (!self.m_touches.empty() || emscripten_get_now() - self.m_lastTouchMs < kEmulatedMouseMs) return EM_FALSE;
  // The window's events come in window coordinates (emscripten leaves canvasX/Y unset).
  double left = 0.0, top = 0.0;
  sv_web_canvas_origin(&left, &top);
  const Vec2 at = self.toFramebuffer(event->clientX - left, event->clientY - top);
  Touches& touches = self.m_world.service<Touches>();
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (event->button != 0 || self.m_mouseDown) return EM_FALSE;
    self.m_mouseDown = true;
    touches.press(0, at);
    return EM_TRUE;
  }
  if (!self.m_mouseDown) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    touches.move(0, at);
  } else if (event->button == 0) {
    self.m_mouseDown = false;
    touches.release(0, at);
  }
  return EM_FALSE;
}

int WebApp::KeyEvent(int type, const EmscriptenKeyboardEvent* event, void* app) {
  WebApp& self = AppOf(app);
  const int key = GlfwKeyFor(event->code);
  if (key == 0) return EM_FALSE;
  auto held = std::find(self.m_heldKeys.begin(), self.m_heldKeys.end(), key);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    // Shortcuts with a modifier belong to the browser (reload, close the tab).
    if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
    if (event->repeat || held != self.m_heldKeys.end()) return EM_TRUE;
    self.m_heldKeys.push_back(key);
    if (self.onKey) self.onKey(key, true);
    return key == keys::Tab ? EM_FALSE : EM_TRUE;  // Tab still moves the focus out of the page
  }
  if (held == self.m_heldKeys.end()) return EM_FALSE;
  self.m_heldKeys.erase(held);
  if (self.onKey) self.onKey(key, false);
  return EM_TRUE;
}

void WebApp::releaseHeldInput() {
  Touches& touches = m_world.service<Touches>();
  for (const TouchSlot& slot : m_touches) touches.cancel(slot.finger);
  m_touches.clear();
  if (m_mouseDown) {
    m_mouseDown = false;
    touches.cancel(0);
  }
  const std::vector<int> held = std::move(m_heldKeys);
  m_heldKeys.clear();
  if (onKey)
    for (int key : held) onKey(key, false);
}

int WebApp::BlurEvent(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* app) {
  // Releases that happen while the page has no focus never arrive: let go of everything now.
  AppOf(app).releaseHeldInput();
  return EM_FALSE;
}

int WebApp::VisibilityEvent(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* app) {
  WebApp& self = AppOf(app);
  if (self.m_stopped) return EM_FALSE;
  if (event->hidden) {
    self.releaseHeldInput();
    emscripten_pause_main_loop();
    // A hidden page may never be shown again (phones end hidden tabs without telling them).
    self.m_world.service<AppLifecycle>().notify(AppLifecycle::Going::Hidden);
  } else {
    self.m_restartClock = true;  // the hidden time is skipped, not played
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

int WebApp::ContextLostEvent(int /*type*/, const void* /*reserved*/, void* app) {
  WebApp& self = AppOf(app);
  self.m_contextLost = true;
  DebugLog::Warn("window: the browser took the WebGL context away; waiting for it to come back");
  return EM_TRUE;  // tells the browser we want the context restored
}

int WebApp::ContextRestoredEvent(int /*type*/, const void* /*reserved*/, void* app) {
  WebApp& self = AppOf(app);
  emscripten_webgl_make_context_current(self.m_context);
  // Everything the old renderers made died with the old context; make them anew.
  if (!self.createRenderers()) {
    self.stop();
    DebugLog::Error("renderer: cannot start again after the WebGL context came back");
    // TRANSLATORS: on the web page's fault card, for a parent: the browser took the game's drawing
    // away for a while and it could not start drawing again.
    sv_web_app_error("renderer", Tr("The game's pictures could not be prepared again.").c_str());
    return EM_FALSE;
  }
  self.m_contextLost = false;
  self.m_restartClock = true;
  DebugLog::Log("window: the WebGL context is back");
  return EM_FALSE;
}

}  // namespace sv
