/*
 * Builds, converts and blends rotations on top of glm, which works in radians, while callers pass
 * and get degrees. Near-zero lengths and parallel or opposite vectors are caught before a division
 * or normalisation could yield NaN, and cosines are clamped before acos and asin.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps any finite angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float wrap_degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion look_rotation(Vector3 forward, Vector3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return identity();
    }
    const Vector3 f = forward / length;
    Vector3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Up is parallel to forward: any right perpendicular to forward will do, pick one steadily.
        right = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    right = glm::normalize(right);
    // Both inputs are unit length and perpendicular, so true_up needs no normalising.
    const Vector3 true_up = glm::cross(f, right);
    const glm::mat3 basis(right, true_up, f);
    return glm::normalize(glm::quat_cast(basis));
}

Vector3 euler_angles(Quaternion q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float sin_x = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin covers -90 to 90 only, so after wrapping a pitch of -30 reads as 330.
    const float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sin_x) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)), wrap_degrees(glm::degrees(z))};
}

Quaternion angle_axis(float degrees, Vector3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion from_euler(Vector3 degrees) {
    return glm::normalize(angle_axis(degrees.y, kUp) * angle_axis(degrees.x, kRight) *
                          angle_axis(degrees.z, kForward));
}

float heading(Quaternion rotation) {
    const Vector3 f = rotation * kForward;
    // A vertical forward has no horizontal direction for atan2 to measure.
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) {
        return euler_angles(rotation).y;
    }
    return wrap_degrees(glm::degrees(std::atan2(f.x, f.z)));
}

Quaternion slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

// Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 0, 4) is 45
// degrees round with length 3, about (2.12, 0, 2.12).
Vector3 slerp(Vector3 from, Vector3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float from_length = glm::length(from);
    const float to_length = glm::length(to);
    if (from_length < 1e-6f || to_length < 1e-6f) {
        return lerp(from, to, t);
    }
    const Vector3 a = from / from_length;
    const Vector3 b = to / to_length;
    const float cos_angle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cos_angle);
    const float length = from_length + (to_length - from_length) * t;
    if (angle < 1e-5f) {
        return glm::normalize(lerp(a, b, t)) * length;
    }
    Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite vectors leave the plane of the turn open, so any axis perpendicular to a
        // serves.
        axis = std::abs(a.y) < 0.99f ? glm::cross(a, kUp) : glm::cross(a, kRight);
    }
    return (glm::angleAxis(angle * t, glm::normalize(axis)) * a) * length;
}

Vector3 lerp(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float angle_between(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle, hence the doubling; abs makes q and -q, the
    // same rotation, agree.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return approximately_equal(a, b) ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

Vector3 project_on_plane(Vector3 vector, Vector3 plane_normal) {
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) on normal (0, 2,
    // 0) gives (1, 0, 3).
    const float square = glm::dot(plane_normal, plane_normal);
    if (square < 1e-12f) {
        return vector;
    }
    return vector - plane_normal * (glm::dot(vector, plane_normal) / square);
}

bool approximately_equal(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool approximately_equal(Quaternion a, Quaternion b) {
    // For unit quaternions this accepts rotations up to about 0.16 degrees apart.
    return glm::dot(a, b) > 0.999999f;
}

}  // namespace engine
