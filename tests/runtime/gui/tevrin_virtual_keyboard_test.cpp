/*
 * Checks where the keyboard object ends up by two routes. One test poses the head and calls
 * UpdatePosition directly; the other selects a field and lets the selection do the placing. A
 * spawning transform set on the holder takes over from the pose derived from the head.
 */
#include "runtime/gui/tevrin_virtual_keyboard.h"

#include <gtest/gtest.h>

#include "runtime/gui/keyboard_fixture.h"

namespace tevrin::gui_test {
namespace {

class TevrinVirtualKeyboardTest : public KeyboardFixture {};

TEST_F(TevrinVirtualKeyboardTest, TheKeyboardStaysLevelInFrontOfTheUserWhateverThePitch) {
    EXPECT_EQ(TevrinVirtualKeyboard::Instance(), holder_);
    holder_->_offset = 0.5f;
    holder_->_offsetYaxis = 0.2f;
    const float pitches[] = {-60.0f, 0.0f, 35.0f, 80.0f};  // negative: looking up
    for (float pitch : pitches) {
        head_->transform().set_position({1.0f, 1.6f, -2.0f});
        head_->transform().set_euler_angles({pitch, 30.0f, 10.0f});
        holder_->UpdatePosition();
        const engine::Transform& head = head_->transform();
        // The distance runs along the pitched forward vector, but the drop is along world Y. At
        // pitch 0 the expected height is 1.6 - 0.2 = 1.4.
        const engine::Vector3 expected =
            head.position() + head.forward() * 0.5f - engine::Vector3(0, 0.2f, 0);
        const engine::Transform& keyboard = keyboard_object_->transform();
        EXPECT_NEAR(glm::distance(keyboard.position(), expected), 0.0f, 1e-5f) << "pitch " << pitch;
        const engine::Vector3 euler = keyboard.euler_angles();
        // Only the head's yaw of 30 carries over; its pitch and its roll of 10 must not tilt the
        // keys.
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f) << "pitch " << pitch;
        EXPECT_NEAR(euler.y, 30.0f, 1e-3f) << "pitch " << pitch;
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f) << "pitch " << pitch;
    }
}

TEST_F(TevrinVirtualKeyboardTest, ASpawningPlaceReplacesTheCameraRelativeOne) {
    auto& spot = create("Keyboard Spot");
    spot.transform().set_position({0.3f, 0.9f, 0.7f});
    // The tilt shows that the spot's rotation is taken whole, not levelled.
    spot.transform().set_euler_angles({20.0f, 0.0f, 0.0f});
    holder_->_spawningTransform = &spot;
    auto& field = add_field("Label");
    select(field);  // a selected field places the keyboard
    EXPECT_NEAR(glm::distance(keyboard_object_->transform().position(), spot.transform().position()), 0.0f,
                1e-6f);
    EXPECT_TRUE(
        engine::approximately_equal(keyboard_object_->transform().rotation(), spot.transform().rotation()));
}

}  // namespace
}  // namespace tevrin::gui_test
