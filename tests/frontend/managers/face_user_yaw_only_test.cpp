/*
 * Checks that FaceUserYawOnly turns its object about the vertical axis according to where the head
 * of HeadFixture stands. Each test places the head, adds the component, steps the player and reads
 * the object's Euler angles.
 */
#include "frontend/managers/face_user_yaw_only.h"

#include "frontend/managers/panel_test_support.h"

namespace tevrin::panel_test {
namespace {

class FaceUserYawOnlyTest : public HeadFixture {};

TEST_F(FaceUserYawOnlyTest, TheObjectTurnsAboutTheVerticalOnlyTowardOrAwayFromTheUser) {
    const struct {
        bool invert;
        float offset;
        float yaw;
    } cases[] = {
        {false, 0.0f, 90.0f},     // the user stands at +x
        {true, 0.0f, 270.0f},     // facing away
        {false, 180.0f, 270.0f},  // its back toward the user
        {false, -30.0f, 60.0f},
    };
    // The object stands at x 0 and the head at x 2, so the heading to the user is 90 degrees.
    // Inverting adds 180 and gives 270; an offset of -30 gives 60.
    look(40.0f, 10.0f, {2.0f, 1.6f, 0.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "invert " << c.invert << " offset " << c.offset);
        // Created inactive, so that both fields are set before the component first runs.
        auto& object = create("Label", nullptr, false);
        object.transform().set_position({0.0f, 0.3f, 0.0f});
        // The starting pitch of 25 and roll of 40 must both be gone after the step.
        object.transform().set_euler_angles({25.0f, 0.0f, 40.0f});
        auto& facer = object.add_component<FaceUserYawOnly>();
        facer._invert = c.invert;
        facer._yawOffset = c.offset;
        object.set_active(true);
        step();
        const engine::Vector3 euler = object.transform().euler_angles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, c.yaw, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        engine::destroy_immediate(object);
    }
}

TEST_F(FaceUserYawOnlyTest, StraightAboveOrBelowTheUserTheObjectKeepsItsRotation) {
    // The head is only about 0.007 m away horizontally, too little to give a heading.
    look(0.0f, 0.0f, {0.005f, 1.6f, 0.005f});
    auto& object = create("Label");
    object.transform().set_euler_angles({0.0f, 33.0f, 0.0f});
    object.add_component<FaceUserYawOnly>();
    step();
    EXPECT_NEAR(object.transform().euler_angles().y, 33.0f, 1e-3f);

    // One metre behind along z the heading is clear again, and the same component turns the object
    // to 180.
    look(0.0f, 0.0f, {0.0f, 1.6f, -1.0f});
    step();
    EXPECT_NEAR(object.transform().euler_angles().y, 180.0f, 1e-3f);
}

TEST_F(FaceUserYawOnlyTest, WithoutAUserNothingTurns) {
    head_->set_tag("Untagged");
    auto& object = create("Label");
    object.transform().set_euler_angles({10.0f, 20.0f, 30.0f});
    object.add_component<FaceUserYawOnly>();
    step();
    ExpectNear(object.transform().euler_angles(), {10.0f, 20.0f, 30.0f}, 1e-3f);
}

}  // namespace
}  // namespace tevrin::panel_test
