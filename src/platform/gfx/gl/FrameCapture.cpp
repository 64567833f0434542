#include "platform/gfx/gl/FrameCapture.h"

#include <cstring>

#include "platform/gfx/gl/Gl.h"

namespace sv::gfx {

std::vector<uint8_t> ReadFrameRgb(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(height);
  // RGBA with unsigned bytes is the one read-back format every ES 3.0 context must accept.
  std::vector<uint8_t> rgba(w * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  GLuint resolved = 0, colour = 0;
  if (sampleBuffers > 0) {
    // Reading a multisampled window straight back gives one sample per pixel on some drivers
    // (Mesa's llvmpipe): resolve into a plain buffer first, as the screen shows it.
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) {
    }
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A driver whose window format differs from RGBA8 refuses the resolve: read the window then.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glGetError() == GL_NO_ERROR ? resolved : 0);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolved) {
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &colour);
  }
  std::vector<uint8_t> rgb(w * h * 3);
  for (size_t row = 0; row < h; ++row) {
    const uint8_t* from = rgba.data() + (h - 1 - row) * w * 4;  // GL counts rows from the bottom
    uint8_t* to = rgb.data() + row * w * 3;
    for (size_t x = 0; x < w; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
  }
  return rgb;
}

void WaitForGpu() { glFinish(); }

void ClearFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::string RendererName() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer ? renderer : "?";
}

std::string DriverDescription() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return RendererName() + " / " + (version ? version : "?");
}

}  // namespace sv::gfx
