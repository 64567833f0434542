#include "platform/gfx/gl/InterfaceRenderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/gfx/gl/Gl.h"
#include "platform/gfx/InterfaceBatch.h"
#include "platform/gfx/InterfaceFont.h"
#include "platform/gfx/InterfacePainter.h"
#include "platform/services/DebugLog.h"

namespace sv {
namespace {

// Positions arrive in pixels from the top left and become clip coordinates: on an 800 by 600
// screen (200, 150) gives (-0.5, 0.5). A flat output is taken from a triangle's last vertex, which
// the index pattern in drawPainted makes the quad's third or fourth corner, so those two must
// carry the quad's shape, style and colour.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShapeA;
layout(location = 3) in vec4 aShapeB;
layout(location = 4) in vec4 aStyle;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec4 vShapeA;
flat out vec4 vShapeB;
flat out vec4 vStyle;
flat out vec4 vColor;
void main() {
  vLocal = aLocal;
  vShapeA = aShapeA;
  vShapeB = aShapeB;
  vStyle = aStyle;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Signed distances (negative inside) in the shape's own frame, in framebuffer pixels. The
// shapes follow the well-known exact formulas for 2D distance fields; y grows downward, so the
// star, heart and arc, written for y up, are flipped.
// Compiled twice: whole, and with ONLY_BOXES_AND_TEXT for the runs of quads that are nothing
// but boxes and glyphs (most of the screen's pixels). Software rasterizers shade every branch
// of an if for every pixel, so the icons' distance functions cost even where no icon is.
const char* const kFragmentShader = R"(
precision highp float;
uniform sampler2D uAtlas;
uniform vec2 uField;  // the atlas's edge value and its atlas pixels per unit of value
in vec2 vLocal;
flat in vec4 vShapeA;
flat in vec4 vShapeB;
flat in vec4 vStyle;
flat in vec4 vColor;
out vec4 fragColor;

float roundBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
  return length(pa - ba * h);
}
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float star5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float ellipse(vec2 p, vec2 r) {
  float k0 = length(p / r);
  float k1 = length(p / (r * r));
  return k1 > 1e-6 ? k0 * (k0 - 1.0) / k1 : -min(r.x, r.y);
}
float heart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355339;
  vec2 a = p - vec2(0.0, 1.0);
  vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float arc(vec2 p, vec2 sc, float ra, float rb) {
  p.x = abs(p.x);
  return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}

void main() {
  int kind = int(vStyle.x + 0.5);
  vec2 p = vLocal;
  float d;
  if (kind == 0) {
    d = roundBox(p, vShapeA.xy, vShapeA.z);
  } else
#ifndef ONLY_BOXES_AND_TEXT
  if (kind == 1)
#endif
  {
    d = (uField.x - texture(uAtlas, p).r) * uField.y * vShapeA.x;
  }
#ifndef ONLY_BOXES_AND_TEXT
  else if (kind == 2) {
    d = segment(p, vShapeA.xy, vShapeA.zw) - vShapeB.x;
  } else if (kind == 3) {
    d = triangle(p, vShapeA.xy, vShapeA.zw, vShapeB.xy) - vShapeB.z;
  } else if (kind == 4) {
    d = star5(vec2(p.x, -p.y), vShapeA.x, vShapeA.y) - vShapeA.z;
  } else if (kind == 5) {
    d = ellipse(p, vShapeA.xy);
  } else if (kind == 6) {
    float unit = vShapeA.x / 1.104;
    d = heart(vec2(p.x / unit, 0.552 - p.y / unit)) * unit;
  } else {
    d = arc(vec2(p.x, -p.y), vShapeA.xy, vShapeA.z, vShapeA.w);
  }
#endif
  d -= vStyle.y;
  if (vStyle.w > 0.0) d = abs(d) - vStyle.w;
  float coverage = clamp(0.5 - d / vStyle.z, 0.0, 1.0);
  fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * coverage;
}
)";

}  // namespace

InterfaceRenderer::InterfaceRenderer() = default;

InterfaceRenderer::~InterfaceRenderer() { release(); }

// Names are zeroed after deletion so that a second call does nothing, and paint and drawPainted
// return early on a zero m_program. The font, batch and painter stay.
void InterfaceRenderer::release() {
  if (m_program) glDeleteProgram(m_program);
  if (m_plainProgram) glDeleteProgram(m_plainProgram);
  if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
  if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
  if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
  if (m_atlas) glDeleteTextures(1, &m_atlas);
  m_program = m_plainProgram = m_vertexArray = m_vertexBuffer = m_indexBuffer = m_atlas = 0;
  // The next index buffer starts with no storage; a count left over here would make drawPainted
  // skip filling it.
  m_indexedQuads = 0;
}

// The order matters: makePrograms refuses to run without the painter that the font's last step
// makes.
bool InterfaceRenderer::init() { return loadFont() && makePrograms(); }

bool InterfaceRenderer::loadFont() {
  return beginFont() && continueFont(std::numeric_limits<int>::max()) == gfx::InterfaceFont::LoadStep::Done;
}

bool InterfaceRenderer::beginFont(gfx::InterfaceFont::Characters which) {
  release();
  m_font = std::make_unique<gfx::InterfaceFont>();
  return m_font->beginLoad(gfx::InterfaceFont::FindFontFile(), which);
}

bool InterfaceRenderer::addLetters(const std::vector<unsigned char>& fontBytes) {
  return m_font && m_font->addExtraGlyphs(fontBytes);
}

gfx::InterfaceFont::LoadStep InterfaceRenderer::continueFont(int glyphs) {
  if (!m_font) return gfx::InterfaceFont::LoadStep::Failed;
  const gfx::InterfaceFont::LoadStep step = m_font->continueLoad(glyphs);
  if (step == gfx::InterfaceFont::LoadStep::Done) {
    m_batch = std::make_unique<gfx::InterfaceBatch>();
    m_painter = std::make_unique<gfx::InterfacePainter>(*m_font);
    uploadAtlas();
  }
  return step;
}

void InterfaceRenderer::uploadAtlas() {
  if (!m_atlas) glGenTextures(1, &m_atlas);
  m_atlasVersion = m_font->atlasVersion();
  glBindTexture(GL_TEXTURE_2D, m_atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font->atlasWidth(), m_font->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               m_font->atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool InterfaceRenderer::makePrograms() {
  if (!m_painter) return false;
  const std::string whole = std::string("#version 300 es\n") + kFragmentShader;
  // #version has to come first in a shader, so it is added here, ahead of the define. With the
  // define every kind but 0 is read as a glyph, so this program must not be given an icon's quad.
  const std::string plain = std::string("#version 300 es\n#define ONLY_BOXES_AND_TEXT\n") + kFragmentShader;
  m_program = gfx::LinkProgram("interface", kVertexShader, whole.c_str());
  m_plainProgram = gfx::LinkProgram("interface (boxes and text)", kVertexShader, plain.c_str());
  if (!m_program || !m_plainProgram) return false;
  // Uniform values belong to a program and glUniform writes to the one in use, so each gets these
  // constants, once.
  for (const unsigned program : {m_program, m_plainProgram}) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUniform2f(glGetUniformLocation(program, "uField"), gfx::InterfaceFont::fieldEdge(),
                gfx::InterfaceFont::fieldRange());
  }
  m_screenUniform = glGetUniformLocation(m_program, "uScreen");
  m_plainScreenUniform = glGetUniformLocation(m_plainProgram, "uScreen");
  glUseProgram(0);

  glGenVertexArrays(1, &m_vertexArray);
  glGenBuffers(1, &m_vertexBuffer);
  glGenBuffers(1, &m_indexBuffer);
  glBindVertexArray(m_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  using Vertex = gfx::InterfaceVertex;
  const GLsizei stride = sizeof(Vertex);
  // The pointer argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this moment;
  // the vertex array remembers that buffer, so drawPainted can refill it without describing the
  // layout again.
  auto floats = [&](GLuint location, GLint count, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  floats(0, 2, offsetof(Vertex, position));
  floats(1, 2, offsetof(Vertex, local));
  floats(2, 4, offsetof(Vertex, shapeA));
  floats(3, 4, offsetof(Vertex, shapeB));
  floats(4, 4, offsetof(Vertex, style));
  glEnableVertexAttribArray(5);
  // Four bytes normalized to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);  // part of the vertex array's state
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void InterfaceRenderer::draw(World& world, Vec2 framebufferPixels) {
  paint(world, framebufferPixels);
  drawPainted(framebufferPixels);
}

void InterfaceRenderer::paint(World& world, Vec2 framebufferPixels) {
  if (!m_batch) return;
  // Emptied before the next check, so a frame that cannot be painted does not leave the previous
  // layout for drawPainted and opaqueBoxes.
  m_batch->clear();
  // Written as a negated >= so that NaN is refused along with sizes under one pixel.
  if (!m_program || !(framebufferPixels.x >= 1.0f) || !(framebufferPixels.y >= 1.0f)) return;
  m_painter->paint(world, framebufferPixels, *m_batch);
}

const std::vector<Box>& InterfaceRenderer::opaqueBoxes() const {
  static const std::vector<Box> kNone;
  return m_batch ? m_batch->opaqueBoxes() : kNone;
}

// A clear through a scissor: the window's origin is its bottom left.
void InterfaceRenderer::fill(const gfx::InterfaceFill& fill, Vec2 framebufferPixels) {
  const Box& box = fill.pixels;
  glEnable(GL_SCISSOR_TEST);
  // Box rows count from the top, so the box's lower edge becomes the scissor's y: in a framebuffer
  // 600 pixels high, rows 10 to 30 give y 570 and height 20.
  glScissor(static_cast<GLint>(box.min.x), static_cast<GLint>(framebufferPixels.y - box.max.y),
            static_cast<GLsizei>(box.max.x - box.min.x), static_cast<GLsizei>(box.max.y - box.min.y));
  glClearColor(fill.color[0] / 255.0f, fill.color[1] / 255.0f, fill.color[2] / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void InterfaceRenderer::drawPainted(Vec2 framebufferPixels) {
  m_lastDrawCalls = 0;
  m_lastQuads = 0;
  if (!m_program || !(framebufferPixels.x >= 1.0f) || !(framebufferPixels.y >= 1.0f)) return;
  const size_t quads = m_batch->quadCount();
  m_lastQuads = quads;
  if (quads == 0) return;
  if (m_font->atlasVersion() != m_atlasVersion) uploadAtlas();

  glBindVertexArray(m_vertexArray);
  if (quads > m_indexedQuads) {
    // The same two triangles per quad for ever: grown (doubling), never rewritten per frame.
    size_t capacity = m_indexedQuads ? m_indexedQuads : 1024;
    while (capacity < quads) capacity *= 2;
    std::vector<GLuint> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
      const auto first = static_cast<GLuint>(q * 4);
      const GLuint pattern[6] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
      for (size_t k = 0; k < 6; ++k) indices[q * 6 + k] = pattern[k];
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    m_indexedQuads = capacity;
  }
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  // A fresh store each frame, so the driver never waits for last frame's draw to finish.
  const auto& vertices = m_batch->vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(gfx::InterfaceVertex)),
               vertices.data(), GL_STREAM_DRAW);

  glViewport(0, 0, static_cast<GLsizei>(framebufferPixels.x), static_cast<GLsizei>(framebufferPixels.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_program);
  glUniform2f(m_screenUniform, framebufferPixels.x, framebufferPixels.y);
  glUseProgram(m_plainProgram);
  glUniform2f(m_plainScreenUniform, framebufferPixels.x, framebufferPixels.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_atlas);
  // In painting order; a run of boxes and text is worth its own call once it covers about a
  // fiftieth of the screen.
  gfx::PlanQuadRuns(vertices, framebufferPixels.x * framebufferPixels.y / 50.0f, m_runs);
  // The fills go in between, each before the quads painted over it.
  const std::vector<gfx::InterfaceFill>& fills = m_batch->fills();
  size_t nextFill = 0;
  auto fillUpTo = [&](size_t quad) {
    for (; nextFill < fills.size() && fills[nextFill].beforeQuad <= quad; ++nextFill)
      fill(fills[nextFill], framebufferPixels);
  };
  unsigned bound = m_plainProgram;
  for (const gfx::QuadRun& run : m_runs) {
    const unsigned program = run.plain ? m_plainProgram : m_program;
    if (program != bound) glUseProgram(bound = program);
    for (size_t first = run.first, end = run.first + run.count; first < end;) {
      fillUpTo(first);
      // The next fill, if any, comes after `first` now: draw up to it.
      const size_t upTo = nextFill < fills.size() ? std::min(end, fills[nextFill].beforeQuad) : end;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((upTo - first) * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));
      ++m_lastDrawCalls;
      first = upTo;
    }
  }
  fillUpTo(quads);

  glDepthMask(GL_TRUE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace sv
