#include "platform/app/native/NativeApp.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#define GLFW_INCLUDE_NONE  // GL itself is named only in platform/gfx
#include <GLFW/glfw3.h>

#include "platform/app/Keys.h"
#include "platform/app/native/FrameTimes.h"
#include "platform/app/native/Screenshot.h"
#include "platform/core/AppLifecycle.h"
#include "platform/gfx/gl/FrameCapture.h"
#include "platform/gfx/gl/InterfaceRenderer.h"
#include "platform/gfx/gl/SceneRenderer.h"
#include "platform/gfx/RenderQuality.h"
#include "platform/input/Touches.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/Interface.h"

namespace sv {
namespace {

static_assert(keys::Escape == GLFW_KEY_ESCAPE && keys::Up == GLFW_KEY_UP && keys::Left == GLFW_KEY_LEFT &&
              keys::Space == GLFW_KEY_SPACE && 'W' == GLFW_KEY_W && '0' == GLFW_KEY_0);

constexpr float kLongestFrame = 0.1f;
constexpr float kFirstFrame = 1.0f / 60.0f;

void ReportGlfwError(int code, const char* description) {
  DebugLog::Error("window: " + std::string(description) + " (GLFW error " + std::to_string(code) + ")");
}

NativeApp& AppOf(GLFWwindow* window) { return *static_cast<NativeApp*>(glfwGetWindowUserPointer(window)); }

// A software GL driver allocates and frees megabytes on the game's thread every frame. By
// default glibc gives the top of the heap back to the kernel at each free and faults it in
// again, page by page, the next frame: about a tenth of a llvmpipe frame. The memory is kept
// instead (the frames need it again at once).
void KeepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// One refresh of the main display: the frame time the quality ladder holds. A display that
// reports no sensible rate (a virtual one) counts as 60 Hz.
double FrameBudget() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  const int hertz = mode && mode->refreshRate >= 30 && mode->refreshRate <= 240 ? mode->refreshRate : 60;
  return 1.0 / hertz;
}

// --quality, else SUMVILLE_QUALITY, else adapting from where the driver suggests.
gfx::QualityGovernor MakeGovernor(const std::optional<int>& option) {
  std::optional<int> pinned = option;
  if (!pinned) {
    const char* fromEnvironment = std::getenv("SUMVILLE_QUALITY");
    if (fromEnvironment && !gfx::ParseQuality(fromEnvironment, pinned))
      DebugLog::Warn(std::string("SUMVILLE_QUALITY='") + fromEnvironment + "' is not auto or 0 to " +
                     std::to_string(gfx::kLowestQuality) + ": adapting to the frame time instead");
  }
  gfx::QualityGovernor governor(pinned.value_or(gfx::StartingQuality(gfx::RendererName())), FrameBudget());
  if (pinned) governor.pin(*pinned);
  return governor;
}

}  // namespace

NativeApp::NativeApp(World& world, AppOptions options) : m_world(world), m_options(std::move(options)) {}

NativeApp::~NativeApp() {
  if (m_window) glfwDestroyWindow(m_window);
  glfwTerminate();
}

bool NativeApp::openWindow() {
  glfwSetErrorCallback(ReportGlfwError);
  if (!glfwInit()) return false;
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 8);
  // The scene renderer multisamples in a framebuffer of its own, as its quality level says: the
  // window itself has one sample, so the interface never pays for more.
  glfwWindowHint(GLFW_SAMPLES, 0);
  m_window = glfwCreateWindow(m_options.width, m_options.height, "Sumville", nullptr, nullptr);
  if (!m_window) return false;
  glfwMakeContextCurrent(m_window);
  glfwSwapInterval(1);
  glfwSetWindowUserPointer(m_window, this);
  glfwSetKeyCallback(m_window, KeyEvent);
  glfwSetMouseButtonCallback(m_window, MouseButtonEvent);
  glfwSetCursorPosCallback(m_window, CursorEvent);
  glfwSetWindowFocusCallback(m_window, FocusEvent);
  return true;
}

Vec2 NativeApp::toFramebuffer(double x, double y) const {
  // Cursor positions come in screen units; on a high-density display the framebuffer has more
  // pixels than that, and touches are in framebuffer pixels like the interface's layout.
  int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
  glfwGetWindowSize(m_window, &windowWidth, &windowHeight);
  glfwGetFramebufferSize(m_window, &pixelWidth, &pixelHeight);
  const double sx = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
  const double sy = windowHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
  return Vec2(static_cast<float>(x * sx), static_cast<float>(y * sy));
}

void NativeApp::KeyEvent(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  NativeApp& app = AppOf(window);
  if (key == GLFW_KEY_UNKNOWN || action == GLFW_REPEAT) return;
  const bool down = action == GLFW_PRESS;
  auto held = std::find(app.m_heldKeys.begin(), app.m_heldKeys.end(), key);
  if (down && held == app.m_heldKeys.end()) app.m_heldKeys.push_back(key);
  if (!down && held != app.m_heldKeys.end()) app.m_heldKeys.erase(held);
  if (app.onKey) app.onKey(key, down);
}

void NativeApp::MouseButtonEvent(GLFWwindow* window, int button, int action, int /*mods*/) {
  NativeApp& app = AppOf(window);
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window, &x, &y);
  Touches& touches = app.m_world.service<Touches>();
  if (action == GLFW_PRESS && !app.m_mouseDown) {
    app.m_mouseDown = true;
    touches.press(0, app.toFramebuffer(x, y));
  } else if (action == GLFW_RELEASE && app.m_mouseDown) {
    app.m_mouseDown = false;
    touches.release(0, app.toFramebuffer(x, y));
  }
}

void NativeApp::CursorEvent(GLFWwindow* window, double x, double y) {
  NativeApp& app = AppOf(window);
  if (app.m_mouseDown) app.m_world.service<Touches>().move(0, app.toFramebuffer(x, y));
}

void NativeApp::FocusEvent(GLFWwindow* window, int focused) {
  // Releases that happen while another window has the focus never arrive here: let go of
  // everything now, so no key or finger stays stuck down.
  if (!focused) AppOf(window).releaseHeldInput();
}

void NativeApp::releaseHeldInput() {
  if (m_mouseDown) {
    m_mouseDown = false;
    m_world.service<Touches>().cancel(0);
  }
  const std::vector<int> held = std::move(m_heldKeys);
  m_heldKeys.clear();
  if (onKey)
    for (int key : held) onKey(key, false);
}

int NativeApp::run() {
  const int status = runFrames();
  // However the window went (closed, the frame count reached, a renderer that could not
  // start after a script played), the game hears that it is going.
  m_world.service<AppLifecycle>().notify(AppLifecycle::Going::Closing);
  return status;
}

int NativeApp::runFrames() {
  KeepFreedMemoryForTheNextFrame();
  if (!openWindow()) {
    DebugLog::Error("window: cannot open an OpenGL ES 3.0 window (is there a display? try xvfb-run)");
    return 1;
  }
  gfx::SceneRenderer scene;
  InterfaceRenderer interface;
  if (!scene.init() || !interface.init()) {
    DebugLog::Error("renderer: cannot start on " + gfx::DriverDescription());
    return 1;
  }

  gfx::QualityGovernor governor = MakeGovernor(m_options.quality);
  scene.setQuality(gfx::QualityAt(governor.level()));
  DebugLog::Log(std::string("renderer: quality ") + (governor.pinned() ? "pinned at " : "starts at ") +
                gfx::DescribeQuality(governor.level()) + " on " + gfx::RendererName());

  FrameTimes times;
  double last = glfwGetTime();
  bool firstFrame = true;
  long framesDone = 0;
  int status = 0;
  bool minimized = false;
  for (;;) {
    glfwPollEvents();
    const bool lastFrame = glfwWindowShouldClose(m_window) ||
                           (m_options.frames > 0 && framesDone + 1 >= m_options.frames);
    int width = 0, height = 0;
    glfwGetFramebufferSize(m_window, &width, &height);
    if (width <= 0 || height <= 0) {
      // Minimized: nothing to draw into, and the game waits rather than running unseen.
      if (lastFrame) break;
      if (!minimized) m_world.service<AppLifecycle>().notify(AppLifecycle::Going::Hidden);
      minimized = true;
      glfwWaitEventsTimeout(0.1);
      last = glfwGetTime();
      continue;
    }
    minimized = false;
    const Vec2 pixels(static_cast<float>(width), static_cast<float>(height));

    const double frameStart = glfwGetTime();
    const float dt = firstFrame ? kFirstFrame : std::clamp(static_cast<float>(frameStart - last), 0.0f, kLongestFrame);
    if (!firstFrame && governor.addFrame(frameStart - last)) {
      scene.setQuality(gfx::QualityAt(governor.level()));
      DebugLog::Log("renderer: quality " + gfx::DescribeQuality(governor.level()));
    }
    last = frameStart;
    firstFrame = false;

    m_world.service<Interface>().setScreenSize(pixels);
    m_world.advance(dt);
    const double updated = glfwGetTime();
    // The interface is laid out first, so the scene skips what its opaque panels will hide.
    if (m_options.sceneOnly) {
      scene.draw(m_world, pixels);
    } else {
      interface.paint(m_world, pixels);
      if (m_options.interfaceOnly)
        gfx::ClearFrame();
      else
        scene.draw(m_world, pixels, interface.opaqueBoxes());
      interface.drawPainted(pixels);
    }
    if (m_options.printFrameTimes) gfx::WaitForGpu();  // count the GPU's work, not just our calls
    const double drawn = glfwGetTime();

    if (lastFrame && !m_options.screenshot.empty() &&
        !SavePng(m_options.screenshot, width, height, gfx::ReadFrameRgb(width, height)))
      status = 1;
    glfwSwapBuffers(m_window);
    ++framesDone;
    if (m_options.printFrameTimes)
      times.add(FrameTimes::Sample{updated - frameStart, drawn - updated, glfwGetTime() - frameStart,
                                    governor.level()},
                scene.lastFrameStats());
    if (lastFrame) break;
  }
  if (m_options.printFrameTimes) times.print(gfx::DriverDescription(), governor);
  return status;
}

}  // namespace sv
