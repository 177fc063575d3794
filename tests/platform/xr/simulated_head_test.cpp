/*
 * Tests that the simulated head drives the main camera, and at which point of the frame. A probe
 * component records the camera's position from its own Start and Update, which shows whether the
 * pose was applied before them. The other tests set the pose, step the player and compare the
 * camera's transform, including its parent rig and a head that is disabled for a while.
 */
#include "platform/xr/simulated_head.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

// Records where the main camera is whenever it is called.
class CameraProbe : public engine::MonoBehaviour {
  public:
    void Start() override { seen.push_back(where()); }
    void Update() override { seen.push_back(where()); }
    std::vector<engine::Vector3> seen;

  private:
    static engine::Vector3 where() { return engine::Camera::main()->transform().position(); }
};

class SimulatedHeadTest : public test_support::PlayerFixture {
  protected:
    // Runs after the members below are initialised, so the camera gets its tag after the probe
    // exists but before the first step, when the probe looks up the main camera.
    SimulatedHeadTest() {
        camera_object.set_tag(engine::Camera::kMainCameraTag);
        camera_object.add_component<engine::Camera>();
    }
    // The declaration order matters: the rig must exist before the camera that is created as its
    // child.
    engine::GameObject& rig = create("rig");
    engine::GameObject& camera_object = create("camera", &rig);
    // Created before the head, so its Update would run first if the head moved the camera in Update.
    CameraProbe& probe = create("probe").add_component<CameraProbe>();
    xr::SimulatedHead& head = create("head").add_component<xr::SimulatedHead>();
};

TEST_F(SimulatedHeadTest, TheHeadMovesTheCameraBeforeStartAndUpdateSeeIt) {
    head.set_position({0, 1.6f, 0});
    step();
    // The first step runs both Start and Update on the probe, hence two entries.
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_TRUE(engine::approximately_equal(probe.seen[0], {0, 1.6f, 0}));  // Start
    EXPECT_TRUE(engine::approximately_equal(probe.seen[1], {0, 1.6f, 0}));  // Update
    head.set_position({1, 1.6f, 2});
    step();
    EXPECT_TRUE(engine::approximately_equal(probe.seen.back(), {1, 1.6f, 2}));
}

TEST_F(SimulatedHeadTest, YawAndPitchTurnTheCameraAndThePoseIsLocalToTheRig) {
    rig.transform().set_position({10, 0, 0});
    head.set_position({0, 1, 0});
    head.set_yaw(90);
    step();
    // The rig's 10 along x is added to the head's local (0, 1, 0), which gives (10, 1, 0) in the
    // world.
    EXPECT_TRUE(engine::approximately_equal(camera_object.transform().position(), {10, 1, 0}));
    EXPECT_TRUE(engine::approximately_equal(camera_object.transform().forward(), engine::kRight));
    head.set_yaw(0);
    head.set_pitch(90);
    step();
    // A positive pitch looks down, so 90 degrees turns forward into minus up.
    EXPECT_TRUE(engine::approximately_equal(camera_object.transform().forward(), -engine::kUp));
    head.set_pitch(-200);
    // The setter limits the angle itself: -200 is already cut to the negative limit without a
    // step.
    EXPECT_FLOAT_EQ(head.pitch(), -xr::SimulatedHead::kMaxPitch);
}

TEST_F(SimulatedHeadTest, ADisabledHeadLeavesTheCameraWhereItIs) {
    head.set_enabled(false);
    // The pose set while disabled is stored but not applied, so the camera keeps the position
    // given by hand. Once enabled, the next step applies the stored (0, 5, 0).
    head.set_position({0, 5, 0});
    camera_object.transform().set_local_position({0, 0, 3});
    step();
    EXPECT_TRUE(engine::approximately_equal(camera_object.transform().local_position(), {0, 0, 3}));
    head.set_enabled(true);
    step();
    EXPECT_TRUE(engine::approximately_equal(camera_object.transform().local_position(), {0, 5, 0}));
}

}  // namespace
