/*
 * Pins down the conventions of the engine's vector and quaternion helpers: y is up, z is forward,
 * x is right, and angles are in degrees. Rotations are mostly checked by turning a known axis and
 * comparing the result within a tolerance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

struct HeadingCase {
    Vector3 direction;
    // Degrees from +z towards +x, with height ignored: {-1, 0, 1} gives 315 rather than -45, and
    // {3, 5, -3} gives 135.
    float heading;
};

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    const HeadingCase cases[] = {
        {{0, 0, 1}, 0.0f},  {{1, 0, 0}, 90.0f},   {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f},
        {{1, 0, 1}, 45.0f}, {{-1, 0, 1}, 315.0f}, {{3, 5, -3}, 135.0f},
    };
    for (const auto& c : cases) {
        const Quaternion q = engine::look_rotation(c.direction, engine::kUp);
        EXPECT_TRUE(engine::approximately_equal(q * engine::kForward, glm::normalize(c.direction)))
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
        EXPECT_NEAR(engine::heading(q), c.heading, 1e-3f);
        // Up stays on the side of world up.
        EXPECT_GT((q * engine::kUp).y, 0.0f);
    }
    // A zero direction cannot be normalised, so the result is the identity rather than NaN.
    EXPECT_TRUE(engine::approximately_equal(engine::look_rotation({0, 0, 0}), engine::identity()));
    // Straight up still looks up.
    const Quaternion up = engine::look_rotation({0, 1, 0}, engine::kUp);
    EXPECT_TRUE(engine::approximately_equal(up * engine::kForward, Vector3{0, 1, 0}));
}

TEST(Math, LeftHandedFrameTurnsForwardToTheRightForPositiveYaw) {
    const Quaternion yaw = engine::from_euler({0, 90, 0});
    EXPECT_TRUE(engine::approximately_equal(yaw * engine::kForward, engine::kRight));
    // Positive pitch tips forward downwards.
    const Quaternion pitch = engine::from_euler({90, 0, 0});
    EXPECT_TRUE(engine::approximately_equal(pitch * engine::kForward, Vector3{0, -1, 0}));
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 200, 5}, {45, 300, 270}, {0, 0, 0}, {80, 181, 359}};
    for (const auto& degrees : cases) {
        const Quaternion q = engine::from_euler(degrees);
        const Vector3 back = engine::euler_angles(q);
        // q and -q are the same rotation, so either sign is accepted. The angles themselves are
        // not compared, because different triples can describe one rotation.
        EXPECT_TRUE(engine::approximately_equal(engine::from_euler(back), q) ||
                    engine::approximately_equal(engine::from_euler(back), -q));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_NEAR(engine::euler_angles(engine::from_euler({0, -90, 0})).y, 270.0f, 1e-3f);
}

TEST(Math, SlerpTakesTheShortArcAndClamps) {
    const Quaternion a = engine::from_euler({0, 10, 0});
    const Quaternion b = engine::from_euler({0, 350, 0});
    // From 10 to 350 the short way is 20 degrees through 0; the long way would have its middle at
    // 180.
    EXPECT_NEAR(engine::heading(engine::slerp(a, b, 0.5f)), 0.0f, 1e-3f);
    EXPECT_TRUE(engine::approximately_equal(engine::slerp(a, b, 2.0f), b) ||
                engine::approximately_equal(engine::slerp(a, b, 2.0f), -b));
    // For vectors the length is blended as well: halfway between 1 and 2 is 1.5, with the
    // direction midway between x and z.
    const Vector3 v = engine::slerp(Vector3{1, 0, 0}, Vector3{0, 0, 2}, 0.5f);
    EXPECT_NEAR(glm::length(v), 1.5f, 1e-4f);
    EXPECT_NEAR(v.x, v.z, 1e-4f);
}

TEST(Math, EqualityThresholds) {
    EXPECT_TRUE(engine::approximately_equal(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(engine::approximately_equal(Vector3{1, 2, 3}, Vector3{1, 2, 3.0001f}));
    EXPECT_TRUE(engine::approximately_equal(engine::identity(), engine::from_euler({0, 0.01f, 0})));
    EXPECT_FALSE(engine::approximately_equal(engine::identity(), engine::from_euler({0, 1.0f, 0})));
}

}  // namespace
