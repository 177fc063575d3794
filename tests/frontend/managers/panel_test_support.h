// A head (the main camera) and a panel for the placement tests, with vector checks.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace tevrin::panel_test {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    // One bound on the length of the difference, so errors on several axes count together.
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The bound allows about half a degree: 2 * acos(0.99999) is 0.51 degrees.
    EXPECT_GT(std::abs(glm::dot(actual, expected)), 0.99999f)
        << "rotations differ by " << engine::angle_between(actual, expected) << " degrees";
}

class HeadFixture : public test_support::PlayerFixture {
  protected:
    // The head is ready before a test body adds a panel, at eye height and looking along +z.
    HeadFixture() {
        head_ = &create("Main Camera");
        head_->set_tag(engine::Camera::kMainCameraTag);
        head_->add_component<engine::Camera>();
        look(0.0f, 0.0f);
    }

    // Eyes at 1.6 m; pitch positive looks down.
    void look(float pitch, float yaw, engine::Vector3 position = {0.0f, 1.6f, 0.0f}) {
        head_->transform().set_position(position);
        head_->transform().set_euler_angles({pitch, yaw, 0.0f});
    }

    // Sets the fixed, scaled and unscaled steps together, so code reading any one of them sees the
    // same frame length.
    void set_frame_time(float seconds) {
        player().clock().fixed_delta = seconds;
        player().clock().delta_time = seconds;
        player().clock().unscaled_delta_time = seconds;
    }

    engine::GameObject* head_ = nullptr;
};

}  // namespace tevrin::panel_test
