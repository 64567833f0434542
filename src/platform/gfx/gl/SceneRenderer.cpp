#include "platform/gfx/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>  // Required for: glm::value_ptr
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "platform/gfx/FacingTriangles.h"
#include "platform/gfx/Frustum.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/SceneGather.h"
#include "platform/gfx/ScreenCover.h"
#include "platform/gfx/gl/Gl.h"
#include "platform/services/DebugLog.h"

namespace sv::gfx {
namespace {

// 1024 texels over the default 32 m box is about 3 cm a texel: crisp enough for toy-sized
// houses, and a 16-bit map this size costs 2 MB, which a cheap phone carries easily.
constexpr int kShadowMapSize = 1024;

// How far the eye may move before a batch's list of the triangles it can see is made again
// (half of this: the list holds for an eye anywhere within the whole of it).
constexpr float kFacingSlack = 0.5f;

// --- shaders -------------------------------------------------------------------------------
// Lighting works in display colours, as the palettes are written: no gamma round trip, which
// keeps the fragment work small and the colours exactly the ones picked.

// The lit shader spends per pixel only what changes per pixel. Every face is flat (its corners
// share its normal), so the sun's angle, the sky and ground light and the colour are the same at
// its corners and are worked out per vertex; the rim light, which brightens the sides of round
// characters, changes slowly across a face and is per vertex too, added to the shaded colour.
// Per pixel remain one hardware-filtered shadow lookup (a depth-comparing texture with linear
// filtering gives a 2x2 percentage-closer result in one fetch), the fade at the shadow box's
// border and the fog: the distance to the eye does not change linearly across a long face (a
// road, the ground), so fog worked out at the corners would show. Software rasterizers pay for
// every interpolated value of every triangle, so the varyings are kept to two colours, the
// shadow coordinate and the way to the eye.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Static batches carry each part's colour per vertex; a part drawn alone leaves the attribute
// off, and its constant value of white lets aTint alone decide.
layout(location = 2) in vec4 aColor;
// Where a part drawn alone stands, and its colour: per instance, so every part of one mesh is
// one draw call. A static batch, already in the world, leaves them off: their constant values
// are the identity and white.
layout(location = 3) in highp mat4 aModel;
layout(location = 7) in highp mat3 aNormalMatrix;
layout(location = 10) in vec4 aTint;
uniform highp mat4 uViewProj;
uniform highp mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform highp vec3 uCameraPos;
out highp vec3 vToEye;
out highp vec3 vShadow;
// What the pixel shows in shadow, and what the sun adds where it is lit.
out mediump vec3 vShade;
out mediump vec3 vSunLight;
void main() {
  highp vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  vec3 base = aTint.rgb * aColor.rgb;
  highp vec3 toEye = uCameraPos - world.xyz;
  vToEye = toEye;
  // A soft rim on the sides of things, so round characters stand out from what is behind.
  float rim = 1.0 - clamp(dot(n, normalize(toEye)), 0.0, 1.0);
  vShade = base * mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y) +
           uRimColor * (rim * rim * rim * clamp(1.0 - n.y, 0.0, 1.0));
  vSunLight = base * uSunColor * max(dot(n, uSunToward), 0.0);
  // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(#version 300 es
precision mediump float;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowsOn;
// See-through things are drawn one by one, so their alpha is the part's own.
uniform float uAlpha;
uniform vec3 uFogColor;
uniform vec2 uFog;
in highp vec3 vToEye;
in highp vec3 vShadow;
in mediump vec3 vShade;
in mediump vec3 vSunLight;
out vec4 fragColor;

void main() {
  float lit = texture(uShadowMap, vShadow);
  // Shadows fade out towards the border of the shadow box instead of stopping at a line.
  highp vec2 edge = abs(vShadow.xy - 0.5);
  float fade = clamp((max(edge.x, edge.y) - 0.4) * 10.0, 0.0, 1.0);
  float sun = mix(1.0, mix(lit, 1.0, fade), uShadowsOn);
  vec3 color = vShade + vSunLight * sun;
  float fog = clamp((length(vToEye) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), uAlpha);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in highp mat4 aModel;  // as in the lit shader
uniform highp mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One triangle over the whole screen at the far plane: drawn after the opaque things, with the
// depth test it only shades the pixels nothing covers.
const char* const kSkyVertex = R"(#version 300 es
uniform highp mat4 uInverseViewRotationProj;
out highp vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 1.0, 1.0);
  highp vec4 far = uInverseViewRotationProj * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w;
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
in highp vec3 vDirection;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vDirection);
  float height = clamp(direction.y, 0.0, 1.0);
  vec3 color = mix(uSkyHorizon, uSkyTop, sqrt(height));
  float glow = max(dot(direction, uSunToward), 0.0);
  glow *= glow;
  glow *= glow;
  color += uSunColor * (0.35 * glow * glow);
  // A gentle gradient over a whole screen shows bands at 8 bits a channel; noise of under one
  // step hides them.
  highp float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  fragColor = vec4(color + (float(noise) - 0.5) / 255.0, 1.0);
}
)";

// --- helpers -------------------------------------------------------------------------------

Vec3 Rgb3(const Color& c) { return Vec3(c.r, c.g, c.b); }

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLsizei vertexCount = 0;
  std::vector<MeshVertex> vertices;  // kept to bake static batches from
};

// A list of a batch's triangles for one pass, as indices into its vertices.
struct TriangleList {
  GLuint buffer = 0;
  GLsizei count = 0;  // indices
  Vec3 madeFor{0.0f};  // the eye (lit) or the light's direction (shadow) it was made for
  bool made = false;
};

// A static batch as the GPU holds it: world-space triangles, shadow casters first, and the
// lists of those that face the eye and that the shadow map draws.
struct GpuBatch {
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLsizei vertexCount = 0;
  GLsizei casterVertexCount = 0;
  uint64_t version = 0;
  FacingTriangles facing;
  TriangleList lit, shadow;
};

struct BatchVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 color;
};

// One draw call: a model alone, or a static batch (already in world space, coloured per vertex).
struct DrawItem {
  GLuint vertexArray;
  GLsizei vertexCount;
  GLsizei shadowVertexCount;  // the first ones: a batch's casters
  // A batch draws its triangles through these lists of indices (those that face the eye, and
  // the casters' backs to the light); a part alone draws all its vertices.
  GLuint litIndices, shadowIndices;
  GLsizei litIndexCount, shadowIndexCount;
  Mat4 model;
  glm::mat3 normalMatrix;
  Vec4 color;
  Vec3 center;
  float radius;
  Vec3 shadowCenter;  // around what casts the shadow
  float shadowRadius;
  float lowest;  // the height of its lowest corner
  uint64_t version;  // a batch's contents (its vertex array stays when it is rebuilt)
  float viewDistance;
  int models;  // how many models it draws, and how many of them cast a shadow
  int casterModels;
  bool mirrored;
  bool castsShadow;
};

// A part drawn alone, as the instanced attributes read it (locations 3 to 10).
struct Instance {
  Mat4 model;
  Vec4 normalMatrix[3];  // columns; w unused
  Vec4 tint;
};
constexpr GLuint kModelLocation = 3, kNormalMatrixLocation = 7, kTintLocation = 10;
static_assert(offsetof(Instance, tint) == (kTintLocation - kModelLocation) * sizeof(Vec4), "one vec4 a location");

// A framebuffer of the renderer's own: the scene drawn multisampled or at a smaller size.
struct Target {
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0, samples = -1;
  bool complete = false;

  void release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = Target{};
  }
  // Makes (or keeps) storage of this size and sample count; false when the driver refuses it.
  bool fit(int w, int h, int wantedSamples, bool withDepth) {
    if (framebuffer && w == width && h == height && wantedSamples == samples) return complete;
    release();
    width = w;
    height = h;
    samples = wantedSamples;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
  }
};

// FNV-1a over raw bytes: tells whether the shadow map would come out the same as last time.
void Mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
}

bool ClearGlErrors() {
  bool any = false;
  for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) any = true;
  return any;
}

struct View {
  Vec3 position{0.0f, 1.5f, 0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  Mat4 viewProj{1.0f};
  Mat4 inverseViewRotationProj{1.0f};
};

// The rows of the scene (0 at the bottom) the sky can show in: from just under the horizon up.
// Below the horizon the sky shader's colour is the horizon's own, which the frame was cleared to,
// so the full-screen sky triangle need only be shaded above it: a software rasterizer otherwise
// pays for a depth test on every pixel of the screen. Falls back to every row when the view is
// rolled so far that "above" is not up the screen.
struct Rows {
  int first, count;
};
Rows SkyRows(const Mat4& inverseViewRotationProj, int height) {
  const Rows all{0, height};
  float lowest = 1.0f;  // the horizon's lowest point on screen, in normalized device y
  for (const float x : {-1.0f, 1.0f}) {
    // A screen point's direction is linear in y before the divide by w: y0 + y * dy.
    const Vec4 atMiddle = inverseViewRotationProj * Vec4(x, 0.0f, 1.0f, 1.0f);
    const Vec4 perY = inverseViewRotationProj * Vec4(x, 1.0f, 1.0f, 1.0f) - atMiddle;
    if (!(perY.y > 1e-6f) || atMiddle.w <= 0.0f) return all;
    lowest = std::min(lowest, -atMiddle.y / perY.y);
  }
  if (lowest >= 1.0f) return Rows{height, 0};  // the whole screen is below the horizon
  const int margin = 2;                          // rows of the edge the filter blends
  const int first = std::clamp(static_cast<int>(std::floor((lowest + 1.0f) * 0.5f * static_cast<float>(height))) - margin,
                               0, height);
  return Rows{first, height - first};
}

// The way sunlight travels, straight down when the camera gives none.
Vec3 SunTravel(const Camera& camera) {
  const Vec3 travel = camera.sunDirection;
  return glm::length(travel) < 1e-6f ? Vec3(0.0f, -1.0f, 0.0f) : glm::normalize(travel);
}

// Where the shadow box is centred: where the view meets the ground, or ahead of the camera
// when it looks up or level.
Vec3 ShadowFocus(const View& view, float shadowDistance) {
  if (view.forward.y < -0.05f) {
    const float along = std::min(-view.position.y / view.forward.y, shadowDistance * 2.0f);
    if (along > 0.0f) return view.position + view.forward * along;
  }
  return view.position + view.forward * shadowDistance;
}

}  // namespace

// --- the renderer --------------------------------------------------------------------------

struct SceneRenderer::Impl {
  bool ready = false;
  GLuint litProgram = 0, shadowProgram = 0, skyProgram = 0;
  GLuint skyVertexArray = 0;
  GLuint shadowTexture = 0, shadowFramebuffer = 0;
  bool shadowsAvailable = false;

  struct {
    GLint viewProj, shadowMatrix, shadowOffset, shadowMap, shadowsOn, sunToward, sunColor,
        ambientSky, ambientGround, rimColor, cameraPos, fogColor, fog, alpha;
  } lit{};
  GLint shadowViewProj = -1;
  GLuint instanceBuffer = 0;
  std::vector<Instance> instances;
  std::vector<const DrawItem*> litOrder;
  struct {
    GLint inverseViewRotationProj, skyTop, skyHorizon, sunToward, sunColor;
  } sky{};

  std::unordered_map<uint32_t, GpuMesh> meshes;
  StaticBatches staticBatches;
  std::vector<GpuBatch> gpuBatches;  // by the batch's index
  std::vector<BatchVertex> baked;
  std::vector<Vec3> bakedCorners;
  std::vector<uint32_t> listed;
  std::vector<DrawItem> opaque, transparent;
  std::vector<const Model*> models;
  std::vector<const DrawItem*> casters;
  SceneFrameStats stats;
  QualityLevel quality;
  int maxSamples = 0;
  Target sceneTarget, resolveTarget;
  bool resolveIntoWindowWorks = true;  // some drivers refuse a multisampled blit across formats
  bool resolveChecked = false;
  bool targetFailureLogged = false;
  uint64_t shadowSignature = 0;
  bool shadowMapDrawn = false;
  GLuint stillFramebuffer = 0, stillDepth = 0;  // the static batches' part of the shadow map
  bool stillMapFailed = false, stillMapDrawn = false;
  uint64_t stillMapSignature = 0;
  Camera fallbackCamera;  // its defaults paint the sky when a scene has no camera

  ~Impl() {
    sceneTarget.release();
    resolveTarget.release();
    if (stillFramebuffer) glDeleteFramebuffers(1, &stillFramebuffer);
    if (stillDepth) glDeleteRenderbuffers(1, &stillDepth);
    for (auto& [key, mesh] : meshes) {
      glDeleteVertexArrays(1, &mesh.vertexArray);
      glDeleteBuffers(1, &mesh.buffer);
    }
    for (GpuBatch& batch : gpuBatches) {
      if (batch.vertexArray) glDeleteVertexArrays(1, &batch.vertexArray);
      for (GLuint buffer : {batch.buffer, batch.lit.buffer, batch.shadow.buffer})
        if (buffer) glDeleteBuffers(1, &buffer);
    }
    if (skyVertexArray) glDeleteVertexArrays(1, &skyVertexArray);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    for (GLuint program : {litProgram, shadowProgram, skyProgram})
      if (program) glDeleteProgram(program);
  }

  bool init();
  bool makeShadowMap();
  bool makeStillShadowMap();
  const GpuMesh& mesh(const ModelLook& look);
  bool addItem(const Model& model, const Frustum& frustum, Vec3 eye);
  void uploadBatch(const StaticBatches::Batch& batch, GpuBatch& gpu);
  void addBatches(const Frustum& frustum, Vec3 eye, Vec3 sunTravel);
  void upload(const std::vector<uint32_t>& indices, TriangleList& list);
  Mat4 drawShadowMap(const Camera& camera, const View& view, const Frustum& sight, Vec3 travel);
  void drawRuns(const DrawItem* const* items, size_t count, bool litPass);
  void drawLit(const std::vector<DrawItem>& items);
  void pointInstancesAt(size_t first);
  GLuint prepareTarget(int width, int height, int& sceneWidth, int& sceneHeight);
  void present(int width, int height);
  void draw(World& world, Vec2 pixels, const std::vector<Box>& hidden);
  void hideUnder(const std::vector<Box>& hidden, Vec2 scale, int sceneHeight);
  ScreenCover cover;  // this frame's
};

bool SceneRenderer::Impl::init() {
  litProgram = LinkProgram("lit", kLitVertex, kLitFragment);
  shadowProgram = LinkProgram("shadow", kShadowVertex, kShadowFragment);
  skyProgram = LinkProgram("sky", kSkyVertex, kSkyFragment);
  if (!litProgram || !shadowProgram || !skyProgram) return false;

  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  lit.viewProj = at(litProgram, "uViewProj");
  lit.shadowMatrix = at(litProgram, "uShadowMatrix");
  lit.shadowOffset = at(litProgram, "uShadowOffset");
  lit.shadowMap = at(litProgram, "uShadowMap");
  lit.shadowsOn = at(litProgram, "uShadowsOn");
  lit.sunToward = at(litProgram, "uSunToward");
  lit.sunColor = at(litProgram, "uSunColor");
  lit.ambientSky = at(litProgram, "uAmbientSky");
  lit.ambientGround = at(litProgram, "uAmbientGround");
  lit.rimColor = at(litProgram, "uRimColor");
  lit.cameraPos = at(litProgram, "uCameraPos");
  lit.fogColor = at(litProgram, "uFogColor");
  lit.fog = at(litProgram, "uFog");
  lit.alpha = at(litProgram, "uAlpha");
  shadowViewProj = at(shadowProgram, "uLightViewProj");
  glGenBuffers(1, &instanceBuffer);
  sky.inverseViewRotationProj = at(skyProgram, "uInverseViewRotationProj");
  sky.skyTop = at(skyProgram, "uSkyTop");
  sky.skyHorizon = at(skyProgram, "uSkyHorizon");
  sky.sunToward = at(skyProgram, "uSunToward");
  sky.sunColor = at(skyProgram, "uSunColor");

  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  glGenVertexArrays(1, &skyVertexArray);
  shadowsAvailable = makeShadowMap();
  if (!shadowsAvailable) DebugLog::Warn("shadow map framebuffer is incomplete: drawing without shadows");

  glUseProgram(litProgram);
  glUniform1i(lit.shadowMap, 0);
  glUseProgram(0);
  return true;
}

bool SceneRenderer::Impl::makeShadowMap() {
  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a comparing depth texture gives a 2x2 percentage-closer lookup for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Made on first use; false (and never tried again) when the driver will not have it.
bool SceneRenderer::Impl::makeStillShadowMap() {
  if (stillFramebuffer || stillMapFailed) return stillFramebuffer != 0;
  glGenRenderbuffers(1, &stillDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, stillDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &stillFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stillDepth);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &stillFramebuffer);
    glDeleteRenderbuffers(1, &stillDepth);
    stillFramebuffer = stillDepth = 0;
    stillMapFailed = true;
    DebugLog::Log("scene: no separate shadow map for still things on this driver; drawing all casters");
  }
  return complete;
}

const GpuMesh& SceneRenderer::Impl::mesh(const ModelLook& look) {
  const uint32_t key = look.meshKey();
  auto found = meshes.find(key);
  if (found != meshes.end()) return found->second;

  std::vector<MeshVertex> vertices =
      BuildMesh(look.shape, static_cast<int>(look.segments), static_cast<float>(look.aspectTenths) / 10.0f);
  GpuMesh created;
  created.vertexCount = static_cast<GLsizei>(vertices.size());
  glGenVertexArrays(1, &created.vertexArray);
  glGenBuffers(1, &created.buffer);
  glBindVertexArray(created.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, created.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Its parts' places and colours come per instance (pointed at before each draw).
  for (GLuint location = kModelLocation; location <= kTintLocation; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  created.vertices = std::move(vertices);
  return meshes.emplace(key, std::move(created)).first->second;
}

// Adds a model inside the view to the draw lists; false when it is outside or flat.
bool SceneRenderer::Impl::addItem(const Model& model, const Frustum& frustum, Vec3 eye) {
  const ModelLook look = LookOf(model);
  const Mat4& matrix = look.matrix;
  const Vec3 c0(matrix[0]), c1(matrix[1]), c2(matrix[2]);
  const Vec3 cofactor0 = glm::cross(c1, c2);
  const float determinant = glm::dot(c0, cofactor0);
  if (std::fabs(determinant) < 1e-12f) return false;
  const Sphere bounds = BoundsOf(look);
  const bool visible =
      frustum.touchesSphere(bounds.center, bounds.radius) && !cover.hides(bounds.center, bounds.radius);
  if (!visible && !look.castsShadow) return false;

  const float sign = determinant < 0.0f ? -1.0f : 1.0f;
  const GpuMesh& unit = mesh(look);
  DrawItem item;
  item.vertexArray = unit.vertexArray;
  item.vertexCount = unit.vertexCount;
  item.shadowVertexCount = look.castsShadow ? unit.vertexCount : 0;
  item.litIndices = item.shadowIndices = 0;
  item.litIndexCount = item.shadowIndexCount = 0;
  item.model = matrix;
  // The cofactor matrix turns normals like the inverse transpose does, without dividing by the
  // determinant (the shader normalizes anyway).
  item.normalMatrix = glm::mat3(cofactor0 * sign, glm::cross(c2, c0) * sign, glm::cross(c0, c1) * sign);
  item.color = look.color;
  item.center = bounds.center;
  item.radius = bounds.radius;
  item.shadowCenter = bounds.center;
  item.shadowRadius = bounds.radius;
  item.lowest = LowestOf(look);
  item.viewDistance = visible ? glm::length(bounds.center - eye) : -1.0f;
  item.models = 1;
  item.casterModels = look.castsShadow ? 1 : 0;
  item.mirrored = determinant < 0.0f;
  item.castsShadow = look.castsShadow;
  item.version = 0;
  (look.color.a < 0.999f ? transparent : opaque).push_back(item);
  return visible;
}

// Bakes the members into world space the way the lit shader would place them one by one: the
// same matrix on the positions, the same cofactor on the normals, and mirrored parts wound back
// so that every triangle of a batch faces the same way.
void SceneRenderer::Impl::uploadBatch(const StaticBatches::Batch& batch, GpuBatch& gpu) {
  baked.clear();
  GLsizei casterVertices = 0;
  for (size_t i = 0; i < batch.looks.size(); ++i) {
    const ModelLook& look = batch.looks[i];
    const std::vector<MeshVertex>& unit = mesh(look).vertices;
    const Mat4& m = look.matrix;
    const Vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    const float sign = look.determinant() < 0.0f ? -1.0f : 1.0f;
    const glm::mat3 normalMatrix(glm::cross(c1, c2) * sign, glm::cross(c2, c0) * sign, glm::cross(c0, c1) * sign);
    const bool mirrored = sign < 0.0f;
    for (size_t t = 0; t + 2 < unit.size(); t += 3)
      for (size_t corner : {size_t{0}, size_t{mirrored ? 2u : 1u}, size_t{mirrored ? 1u : 2u}}) {
        const MeshVertex& v = unit[t + corner];
        baked.push_back(
            BatchVertex{Vec3(m * Vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), look.color});
      }
    if (static_cast<int>(i) + 1 == batch.casterCount) casterVertices = static_cast<GLsizei>(baked.size());
  }
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.buffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.size() * sizeof(BatchVertex)),
               baked.empty() ? nullptr : baked.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  gpu.vertexCount = static_cast<GLsizei>(baked.size());
  gpu.casterVertexCount = casterVertices;
  gpu.version = batch.version;
  bakedCorners.clear();
  for (const BatchVertex& v : baked) bakedCorners.push_back(v.position);
  gpu.facing.set(bakedCorners);
  gpu.lit.made = gpu.shadow.made = false;
}

// Uploads `indices` as a batch's list for a pass.
void SceneRenderer::Impl::upload(const std::vector<uint32_t>& indices, TriangleList& list) {
  if (!list.buffer) glGenBuffers(1, &list.buffer);
  // The default vertex array holds the binding meanwhile: the batch's own keeps no list.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, list.buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.empty() ? nullptr : indices.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  list.count = static_cast<GLsizei>(indices.size());
  list.made = true;
}

// Adds the static batches that are in view or cast a shadow, rebuilding those that changed, and
// lists again the triangles that face the eye once it has moved, and the casters' backs to the
// sun once the sun has.
void SceneRenderer::Impl::addBatches(const Frustum& frustum, Vec3 eye, Vec3 sunTravel) {
  const std::vector<StaticBatches::Batch>& batches = staticBatches.batches();
  if (gpuBatches.size() < batches.size()) gpuBatches.resize(batches.size());
  for (size_t i = 0; i < batches.size(); ++i) {
    const StaticBatches::Batch& batch = batches[i];
    GpuBatch& gpu = gpuBatches[i];
    if (gpu.version != batch.version) uploadBatch(batch, gpu);
    if (gpu.vertexCount == 0) continue;
    const bool visible = frustum.touchesSphere(batch.bounds.center, batch.bounds.radius) &&
                         !cover.hides(batch.bounds.center, batch.bounds.radius);
    if (!visible && gpu.casterVertexCount == 0) continue;
    if (visible && (!gpu.lit.made || glm::length(eye - gpu.lit.madeFor) > 0.5f * kFacingSlack)) {
      gpu.facing.seenFrom(eye, kFacingSlack, listed);
      upload(listed, gpu.lit);
      gpu.lit.madeFor = eye;
    }
    if (gpu.casterVertexCount > 0 && (!gpu.shadow.made || gpu.shadow.madeFor != sunTravel)) {
      gpu.facing.backsLitBy(sunTravel, static_cast<size_t>(gpu.casterVertexCount / 3), listed);
      upload(listed, gpu.shadow);
      gpu.shadow.madeFor = sunTravel;
    }
    DrawItem item;
    item.vertexArray = gpu.vertexArray;
    item.vertexCount = gpu.vertexCount;
    item.shadowVertexCount = gpu.casterVertexCount;
    item.litIndices = gpu.lit.buffer;
    item.litIndexCount = visible ? gpu.lit.count : 0;
    item.shadowIndices = gpu.shadow.buffer;
    item.shadowIndexCount = gpu.shadow.count;
    item.model = Mat4(1.0f);
    item.normalMatrix = glm::mat3(1.0f);
    item.color = Vec4(1.0f);
    item.center = batch.bounds.center;
    item.radius = batch.bounds.radius;
    item.shadowCenter = batch.casterBounds.center;
    item.shadowRadius = batch.casterBounds.radius;
    item.lowest = batch.lowest;
    item.viewDistance = visible ? glm::length(batch.bounds.center - eye) : -1.0f;
    item.models = static_cast<int>(batch.looks.size());
    item.casterModels = batch.casterCount;
    item.mirrored = false;
    item.castsShadow = gpu.casterVertexCount > 0;
    item.version = gpu.version;
    opaque.push_back(item);
    if (visible) stats.drawn += item.models;
  }
}

// Renders the casters into the shadow map; returns the matrix from world space to the map's
// texture coordinates and depth. Casters whose shadow cannot fall inside the `sight` (the
// view's frustum) are left out: the map is only read where the view sees. `travel`: the way
// sunlight travels (SunTravel).
Mat4 SceneRenderer::Impl::drawShadowMap(const Camera& camera, const View& view, const Frustum& sight, Vec3 travel) {
  const float reach = std::max(camera.shadowDistance, 1.0f);
  const Vec3 up = std::fabs(travel.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  const Mat4 lightView = glm::lookAtRH(Vec3(0.0f), travel, up);

  // Moving the box in whole texels keeps shadow edges from crawling as the camera moves.
  Vec3 focus = Vec3(lightView * Vec4(ShadowFocus(view, reach), 1.0f));
  const float texel = 2.0f * reach / static_cast<float>(kShadowMapSize);
  focus.x = std::floor(focus.x / texel) * texel;
  focus.y = std::floor(focus.y / texel) * texel;
  const float depth = reach * 2.5f + 20.0f;
  const Mat4 lightProj = glm::orthoRH_NO(focus.x - reach, focus.x + reach, focus.y - reach, focus.y + reach,
                                         -focus.z - depth, -focus.z + depth);
  const Mat4 lightViewProj = lightProj * lightView;
  const Frustum box = Frustum::FromMatrix(lightViewProj);

  // No shadow falls below the lowest thing drawn. The lookups reach a filtered texel and the
  // offset against acne round the point they shade.
  float floor = std::numeric_limits<float>::max();
  for (const std::vector<DrawItem>* list : {&opaque, &transparent})
    for (const DrawItem& item : *list) floor = std::min(floor, item.lowest);
  const float margin = 6.0f * texel;
  auto casting = [&](const DrawItem& item) {
    return item.castsShadow && box.touchesSphere(item.shadowCenter, item.shadowRadius) &&
           ShadowMayFallInside(sight, item.shadowCenter, item.shadowRadius, travel, floor, margin);
  };
  // Static batches (those with a version) first, then the loose models, which move.
  casters.clear();
  for (const std::vector<DrawItem>* list : {&opaque, &transparent})
    for (const DrawItem& item : *list)
      if (item.version != 0 && casting(item)) casters.push_back(&item);
  const size_t stillCount = casters.size();
  for (const std::vector<DrawItem>* list : {&opaque, &transparent})
    for (const DrawItem& item : *list)
      if (item.version == 0 && casting(item)) casters.push_back(&item);
  uint64_t stillSignature = 14695981039346656037ull;
  Mix(stillSignature, glm::value_ptr(lightViewProj), sizeof(Mat4));
  uint64_t signature = 0;
  for (size_t i = 0; i < casters.size(); ++i) {
    const DrawItem& item = *casters[i];
    stats.shadowCasters += item.casterModels;
    if (i == stillCount) signature = stillSignature;
    uint64_t& into = i < stillCount ? stillSignature : signature;
    Mix(into, &item.vertexArray, sizeof item.vertexArray);
    Mix(into, &item.shadowVertexCount, sizeof item.shadowVertexCount);
    Mix(into, &item.shadowIndexCount, sizeof item.shadowIndexCount);
    Mix(into, &item.version, sizeof item.version);
    Mix(into, &item.mirrored, sizeof item.mirrored);
    Mix(into, glm::value_ptr(item.model), sizeof(Mat4));
  }
  if (stillCount == casters.size()) signature = stillSignature;
  const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  if (quality.shadowOnlyWhenMoved && shadowMapDrawn && signature == shadowSignature) {
    stats.shadowMapReused = true;
    return toTexture * lightViewProj;
  }
  shadowSignature = signature;
  shadowMapDrawn = true;

  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Back faces into the map: the lit front faces then never meet their own depth.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(shadowProgram);
  glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  auto drawCasters = [&](size_t from, size_t to) {
    drawRuns(casters.data() + from, to - from, false);
  };
  // While the shadow box stands still, the static batches' depth is kept in a map of its own
  // and copied in, and only what moves is drawn over it each frame.
  const bool keepStill = quality.shadowOnlyWhenMoved && makeStillShadowMap();
  if (keepStill && !(stillMapDrawn && stillSignature == stillMapSignature)) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(0, stillCount);
    stillMapSignature = stillSignature;
    stillMapDrawn = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  if (keepStill) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowFramebuffer);
    drawCasters(stillCount, casters.size());
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(0, casters.size());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return toTexture * lightViewProj;
}

// Draws the items in the order given; neighbours that are parts of one mesh with the same
// winding (and, lit, the same alpha) become one instanced draw call. Static batches, already
// in the world, read the instanced attributes' constant values: the identity and white.
void SceneRenderer::Impl::drawRuns(const DrawItem* const* items, size_t count, bool litPass) {
  // The lit pass leaves out what is only kept for its shadow.
  auto drawn = [&](const DrawItem& item) { return !litPass || item.viewDistance >= 0.0f; };
  auto sameRun = [&](const DrawItem& next, const DrawItem& first) {
    return next.version == 0 && drawn(next) && next.vertexArray == first.vertexArray &&
           next.mirrored == first.mirrored && (!litPass || next.color.a == first.color.a);
  };
  instances.clear();
  for (size_t i = 0; i < count; ++i) {
    const DrawItem* item = items[i];
    if (item->version != 0 || !drawn(*item)) continue;
    Instance instance;
    instance.model = item->model;
    for (int column = 0; column < 3; ++column) instance.normalMatrix[column] = Vec4(item->normalMatrix[column], 0.0f);
    instance.tint = item->color;
    instances.push_back(instance);
  }
  if (!instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each time, so the driver never waits for the last draw to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
  }
  // The view is left-handed (+X to the right when looking along +Z, as nodes are placed), which
  // mirrors the picture: outward faces wind clockwise on screen. The shadow map's back faces are
  // drawn, which wind the other way.
  const GLenum outward = litPass ? GL_CW : GL_CCW, inward = litPass ? GL_CCW : GL_CW;
  bool mirrored = false;
  glFrontFace(outward);
  // What static batches read for the instanced attributes, which their vertex arrays leave off:
  // the identity and white (constant values are the context's, so set here for every pass).
  for (GLuint column = 0; column < 4; ++column) {
    Vec4 identity(0.0f);
    identity[static_cast<int>(column)] = 1.0f;
    glVertexAttrib4fv(kModelLocation + column, glm::value_ptr(identity));
  }
  for (GLuint column = 0; column < 3; ++column) {
    Vec3 identity(0.0f);
    identity[static_cast<int>(column)] = 1.0f;
    glVertexAttrib3fv(kNormalMatrixLocation + column, glm::value_ptr(identity));
  }
  glVertexAttrib4f(kTintLocation, 1.0f, 1.0f, 1.0f, 1.0f);
  float alpha = -1.0f;
  size_t instance = 0;
  for (size_t i = 0; i < count;) {
    const DrawItem& item = *items[i];
    size_t end = i + 1;
    if (!drawn(item)) {
      i = end;
      continue;
    }
    if (item.version == 0)
      while (end < count && sameRun(*items[end], item)) ++end;
    if (item.mirrored != mirrored) {
      mirrored = item.mirrored;
      glFrontFace(mirrored ? inward : outward);
    }
    if (litPass && alpha != item.color.a) {
      alpha = item.color.a;
      glUniform1f(lit.alpha, alpha);
    }
    glBindVertexArray(item.vertexArray);
    const bool batch = item.version != 0;
    const GLsizei corners = batch ? (litPass ? item.litIndexCount : item.shadowIndexCount)
                                  : (litPass ? item.vertexCount : item.shadowVertexCount);
    if (corners == 0) {
      i = end;
      continue;
    }
    (litPass ? stats.litTriangles : stats.shadowTriangles) += corners / 3 * static_cast<int>(end - i);
    if (batch) {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, litPass ? item.litIndices : item.shadowIndices);
      glDrawElements(GL_TRIANGLES, corners, GL_UNSIGNED_INT, nullptr);
    } else {
      pointInstancesAt(instance);
      glDrawArraysInstanced(GL_TRIANGLES, 0, corners, static_cast<GLsizei>(end - i));
      instance += end - i;
    }
    ++stats.drawCalls;
    i = end;
  }
  glBindVertexArray(0);
}

void SceneRenderer::Impl::drawLit(const std::vector<DrawItem>& items) {
  litOrder.clear();
  for (const DrawItem& item : items) litOrder.push_back(&item);
  drawRuns(litOrder.data(), litOrder.size(), true);
}

// Aims the bound mesh's instanced attributes (locations 3 to 10, each a vec4 of the record;
// the normal matrix's columns read three of theirs) at the instance buffer from `first` on:
// there is no base instance in GL ES 3.0, so each run points them afresh.
void SceneRenderer::Impl::pointInstancesAt(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint location = kModelLocation; location <= kTintLocation; ++location)
    glVertexAttribPointer(location, location >= kNormalMatrixLocation && location < kTintLocation ? 3 : 4, GL_FLOAT,
                          GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>((first * sizeof(Instance)) +
                                                        (location - kModelLocation) * sizeof(Vec4)));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::Impl::draw(World& world, Vec2 pixels, const std::vector<Box>& hidden) {
  const int width = std::max(1, static_cast<int>(pixels.x));
  const int height = std::max(1, static_cast<int>(pixels.y));
  stats = SceneFrameStats{};
  int sceneWidth = width, sceneHeight = height;
  const GLuint target = prepareTarget(width, height, sceneWidth, sceneHeight);

  const Camera* found = GatherScene(world, models);
  const Node* cameraNode = found ? &found->node() : nullptr;
  const Camera& camera = found ? *found : fallbackCamera;

  View view;
  // Without a camera the sky is seen from a little below it, so the gradient fills the screen.
  view.forward = glm::normalize(Vec3(0.0f, 0.45f, 1.0f));
  if (cameraNode) {
    view.position = cameraNode->position();
    view.forward = glm::normalize(cameraNode->forward());
    view.up = glm::normalize(cameraNode->up());
  }
  const float nearClip = std::max(camera.nearClip, 0.01f);
  const float farClip = std::max(camera.farClip, nearClip * 2.0f);
  const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f));
  const Mat4 proj =
      glm::perspectiveLH_NO(fov, static_cast<float>(sceneWidth) / static_cast<float>(sceneHeight), nearClip, farClip);
  const Mat4 viewMatrix = glm::lookAtLH(view.position, view.position + view.forward, view.up);
  view.viewProj = proj * viewMatrix;
  view.inverseViewRotationProj = glm::inverse(proj * Mat4(glm::mat3(viewMatrix)));
  // Parts wholly under the interface's opaque faces are left out; a few pixels' margin keeps
  // the stretch of a smaller scene from reaching past a face's edge to where one was left out.
  cover.set(hidden, Vec2(static_cast<float>(width), static_cast<float>(height)), view.viewProj,
            Vec2(proj[0][0], proj[1][1]), 3.0f);

  opaque.clear();
  transparent.clear();
  // Batches follow the scene even while no camera looks at it, so they are ready when one does.
  staticBatches.update(models);
  stats.batched = staticBatches.batchedCount();
  const Frustum sight = Frustum::FromMatrix(view.viewProj);
  const Vec3 sunTravel = SunTravel(camera);
  if (found) {
    stats.models = static_cast<int>(models.size());
    for (const Model* model : staticBatches.loose())
      if (addItem(*model, sight, view.position)) ++stats.drawn;
    addBatches(sight, view.position, sunTravel);
  }
  // Parts drawn alone first, those of one mesh and winding side by side (one instanced draw
  // call each, and the shadow map's casters come in the same order), then the batches; near to
  // far within them, so hidden pixels fail the depth test before they are shaded. See-through
  // things last and far to near, so they blend over what lies behind them.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if ((a.version == 0) != (b.version == 0)) return a.version == 0;
    if (a.vertexArray != b.vertexArray && a.version == 0) return a.vertexArray < b.vertexArray;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.viewDistance < b.viewDistance;
  });
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDistance > b.viewDistance; });

  const Vec3 toward = -sunTravel;
  const bool shadows = shadowsAvailable && (!opaque.empty() || !transparent.empty());
  const Mat4 shadowMatrix = shadows ? drawShadowMap(camera, view, sight, sunTravel) : Mat4(1.0f);

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, sceneWidth, sceneHeight);
  glDepthMask(GL_TRUE);
  glClearColor(camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  hideUnder(hidden, Vec2(static_cast<float>(sceneWidth) / static_cast<float>(width),
                         static_cast<float>(sceneHeight) / static_cast<float>(height)),
            sceneHeight);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  if (!opaque.empty() || !transparent.empty()) {
    glUseProgram(litProgram);
    const Vec3 ambient = Rgb3(camera.ambient);
    const float fogSpan = std::max(camera.fogEnd - camera.fogStart, 1e-3f);
    const float reach = std::max(camera.shadowDistance, 1.0f);
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(lit.shadowOffset, 3.0f * reach / static_cast<float>(kShadowMapSize));
    glUniform1f(lit.shadowsOn, shadows ? 1.0f : 0.0f);
    glUniform3fv(lit.sunToward, 1, glm::value_ptr(toward));
    glUniform3fv(lit.sunColor, 1, glm::value_ptr(Rgb3(camera.sunColor)));
    glUniform3fv(lit.ambientSky, 1, glm::value_ptr(ambient));
    // Light bounced off warm ground: dimmer and yellower than the sky's.
    glUniform3fv(lit.ambientGround, 1, glm::value_ptr(ambient * Vec3(0.95f, 0.88f, 0.75f)));
    glUniform3fv(lit.rimColor, 1, glm::value_ptr(Rgb3(camera.skyHorizon) * 0.3f));
    glUniform3fv(lit.cameraPos, 1, glm::value_ptr(view.position));
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(Rgb3(camera.fogColor)));
    glUniform2f(lit.fog, camera.fogStart, 1.0f / fogSpan);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    drawLit(opaque);
  }

  glUseProgram(skyProgram);
  glUniformMatrix4fv(sky.inverseViewRotationProj, 1, GL_FALSE, glm::value_ptr(view.inverseViewRotationProj));
  glUniform3fv(sky.skyTop, 1, glm::value_ptr(Rgb3(camera.skyTop)));
  glUniform3fv(sky.skyHorizon, 1, glm::value_ptr(Rgb3(camera.skyHorizon)));
  glUniform3fv(sky.sunToward, 1, glm::value_ptr(toward));
  glUniform3fv(sky.sunColor, 1, glm::value_ptr(Rgb3(camera.sunColor)));
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  const Rows rows = SkyRows(view.inverseViewRotationProj, sceneHeight);
  if (rows.count > 0) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, rows.first, sceneWidth, rows.count);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    ++stats.drawCalls;
  }

  if (!transparent.empty()) {
    glUseProgram(litProgram);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawLit(transparent);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  if (target) {
    present(width, height);
    // Nothing reads the scene's own framebuffer again before the next frame clears it: a phone's
    // tiling GPU then need not write its samples and depth out to memory.
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

// Starts the depth at the near plane in the boxes the interface hides, so every fragment there
// fails the depth test before it is shaded. Rounded inwards by a pixel of the scene, so that a
// stretched scene's filtering never reaches an unshaded pixel from outside a box.
void SceneRenderer::Impl::hideUnder(const std::vector<Box>& hidden, Vec2 scale, int sceneHeight) {
  if (hidden.empty()) return;
  glEnable(GL_SCISSOR_TEST);
  glClearDepthf(0.0f);
  for (const Box& box : hidden) {
    const int left = static_cast<int>(std::ceil(box.min.x * scale.x)) + 1;
    const int top = static_cast<int>(std::ceil(box.min.y * scale.y)) + 1;
    const int right = static_cast<int>(std::floor(box.max.x * scale.x)) - 1;
    const int bottom = static_cast<int>(std::floor(box.max.y * scale.y)) - 1;
    if (right <= left || bottom <= top) continue;
    glScissor(left, sceneHeight - bottom, right - left, bottom - top);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glClearDepthf(1.0f);
  glDisable(GL_SCISSOR_TEST);
}

// The framebuffer the scene is drawn into this frame (0: the bound one, at its full size) and
// the scene's size in pixels. Multisampling always draws at full size, since a multisampled
// copy cannot stretch.
GLuint SceneRenderer::Impl::prepareTarget(int width, int height, int& sceneWidth, int& sceneHeight) {
  const int samples = std::min(std::max(quality.samples, 0), maxSamples);
  const float scale = samples > 0 ? 1.0f : std::clamp(quality.sceneScale, 0.25f, 1.0f);
  sceneWidth = width;
  sceneHeight = height;
  if (samples == 0 && scale >= 1.0f) return 0;
  if (samples == 0) {
    sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  }
  if (sceneTarget.fit(sceneWidth, sceneHeight, samples, true)) return sceneTarget.framebuffer;
  if (!targetFailureLogged) {
    targetFailureLogged = true;
    DebugLog::Warn("scene framebuffer " + std::to_string(sceneWidth) + "x" + std::to_string(sceneHeight) + " with " +
                   std::to_string(samples) + " samples is incomplete: drawing straight into the window");
  }
  sceneWidth = width;
  sceneHeight = height;
  return 0;
}

// Copies the scene's own framebuffer into the bound one at full size: resolving the samples, or
// stretching a smaller scene with linear filtering.
void SceneRenderer::Impl::present(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer);
  if (sceneTarget.samples == 0) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneTarget.width, sceneTarget.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    return;
  }
  if (resolveIntoWindowWorks) {
    if (!resolveChecked) ClearGlErrors();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (resolveChecked) return;
    resolveChecked = true;
    // Asked once: a multisampled copy must match the window's format, which is the driver's choice.
    if (!ClearGlErrors()) return;
    resolveIntoWindowWorks = false;
    DebugLog::Log("scene: resolving the samples through a plain framebuffer (the window's format differs)");
  }
  // Resolved into a plain framebuffer of the same format first; a plain copy may convert.
  resolveTarget.fit(width, height, 0, false);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget.framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveTarget.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

SceneRenderer::SceneRenderer() : m_impl(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
  m_impl->ready = m_impl->init();
  return m_impl->ready;
}

void SceneRenderer::setQuality(const QualityLevel& quality) { m_impl->quality = quality; }

void SceneRenderer::draw(World& world, Vec2 framebufferPixels, const std::vector<Box>& hidden) {
  if (m_impl->ready) m_impl->draw(world, framebufferPixels, hidden);
}

const SceneFrameStats& SceneRenderer::lastFrameStats() const { return m_impl->stats; }

}  // namespace sv::gfx
