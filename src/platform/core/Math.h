// Vector and rotation types shared by the whole game, over GLM.
#pragma once

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>  // Required for: glm::quat, angleAxis, slerp
#include <glm/gtc/matrix_transform.hpp>

namespace sv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat IdentityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees. The rotation turns about z first, then x, then y (all about the
// parent's axes), so the y angle is the heading and a character's "y angle + 180" faces back.
Quat RotationFromEuler(Vec3 degrees);
// The inverse of RotationFromEuler, each angle in [0, 360).
Vec3 EulerFromRotation(Quat rotation);

// Normalized linear interpolation, taking the short way round.
Quat Nlerp(Quat from, Quat to, float weight);

}  // namespace sv
