#include "platform/core/Math.h"

#include <cmath>

namespace sv {
namespace {

constexpr float kDegrees = 57.29577951308232f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can come back as exactly 360 after the addition
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat RotationFromEuler(Vec3 degrees) {
  const Vec3 r = degrees / kDegrees;
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerFromRotation(Quat rotation) {
  // For R = Ry * Rx * Rz: m(1,2) = -sin x, m(0,2)/m(2,2) = tan y, m(1,0)/m(1,1) = tan z.
  // glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int column) { return m[column][row]; };
  const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: z and y turn about the same axis, so give it all to y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return Vec3(Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees));
}

Quat Nlerp(Quat from, Quat to, float weight) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  Quat mixed(from.w + (to.w - from.w) * weight, from.x + (to.x - from.x) * weight,
             from.y + (to.y - from.y) * weight, from.z + (to.z - from.z) * weight);
  return glm::normalize(mixed);
}

}  // namespace sv
