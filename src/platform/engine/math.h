// Vector and rotation math in the engine's left-handed frame: x right, y up, z forward; angles in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

inline Quaternion identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation whose forward (z) axis points along `forward` and whose up axis leans toward `up`.
// A zero forward gives the identity; a forward parallel to up keeps the forward and picks a stable right.
Quaternion look_rotation(Vector3 forward, Vector3 up = kUp);

// Euler angles in degrees, each in [0, 360), applied z, then x, then y.
Vector3 euler_angles(Quaternion rotation);
Quaternion from_euler(Vector3 degrees);
Quaternion angle_axis(float degrees, Vector3 axis);

// Yaw about the vertical axis in [0, 360): 0 faces +z, 90 faces +x.
float heading(Quaternion rotation);

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion slerp(Quaternion from, Quaternion to, float t);
Vector3 slerp(Vector3 from, Vector3 to, float t);
Vector3 lerp(Vector3 from, Vector3 to, float t);

float angle_between(Quaternion a, Quaternion b);
Vector3 project_on_plane(Vector3 vector, Vector3 plane_normal);

// Equality as the engine compares: squared distance below 1e-10, dot product above 0.999999.
bool approximately_equal(Vector3 a, Vector3 b);
bool approximately_equal(Quaternion a, Quaternion b);

}  // namespace engine
