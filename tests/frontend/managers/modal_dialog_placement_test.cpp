#include "frontend/managers/modal_dialog_placement.h"

#include <cmath>

#include "frontend/managers/panel_test_support.h"
#include "platform/ui/orbital.h"
#include "platform/ui/solver_handler.h"
#include "runtime/gui/keyboard_layout.h"

namespace tevrin::panel_test {
namespace {

class ModalDialogPlacementTest : public HeadFixture {
  protected:
    void add_panel() {
        manager_ = &create("Menu Panel").add_component<PanelViewModeManager>();
        step();
    }

    // A dialog as the scene's template makes it: hidden until shown, smoothing its follow.
    engine::GameObject& add_dialog() {
        auto& dialog = create("Dialog", nullptr, false);
        dialog.add_component<ui::SolverHandler>();
        dialog.add_component<ui::Orbital>().orientation_type = ui::OrbitalOrientation::YawOnly;
        dialog.add_component<ModalDialogPlacement>();
        return dialog;
    }

    // Where a dialog at that distance stands for the head as it is now.
    engine::Vector3 ahead(float distance) const {
        engine::Vector3 heading = head_->transform().forward();
        heading.y = 0.0f;
        return head_->transform().position() + glm::normalize(heading) * distance;
    }

    PanelViewModeManager* manager_ = nullptr;
};

// Nearer than the panel of the mode and than the keyboard, which stands 0.35 m ahead in both modes.
TEST_F(ModalDialogPlacementTest, TheDialogDistanceIsAStepNearerThanThePanelAndTheKeyboard) {
    add_panel();
    for (const bool near : {false, true}) {
        manager_->ChangeViewMode(near);
        EXPECT_FLOAT_EQ(manager_->CurrentDialogDistance(), near ? 0.40f : 1.45f) << near;
    }
    engine::instantiate(KeyboardTemplate());
    for (const bool near : {false, true}) {
        manager_->ChangeViewMode(near);
        EXPECT_FLOAT_EQ(manager_->CurrentDialogDistance(), 0.30f) << near;
    }
}

// Each time it is shown the dialog is at once in front of the user, level, wherever it was left and
// however the user turned or looked down since.
TEST_F(ModalDialogPlacementTest, AShownDialogOpensWhereTheUserLooks) {
    add_panel();
    manager_->ChangeViewMode(true);
    engine::GameObject& dialog = add_dialog();
    const struct {
        float pitch;
        float yaw;
        engine::Vector3 position;
    } looks[] = {{0.0f, 0.0f, {0.0f, 1.6f, 0.0f}},
                 {0.0f, 90.0f, {0.0f, 1.6f, 0.0f}},
                 {40.0f, -150.0f, {1.0f, 1.7f, -2.0f}},
                 {-20.0f, 200.0f, {0.0f, 1.6f, 0.0f}}};
    for (const auto& look_at : looks) {
        SCOPED_TRACE(testing::Message() << "yaw " << look_at.yaw << " pitch " << look_at.pitch);
        look(look_at.pitch, look_at.yaw, look_at.position);
        dialog.set_active(true);
        ExpectNear(dialog.transform().position(), ahead(0.40f));
        const engine::Vector3 euler = dialog.transform().euler_angles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(std::remainder(euler.y - look_at.yaw, 360.0f), 0.0f, 1e-3f);
        step(5);
        ExpectNear(dialog.transform().position(), ahead(0.40f));
        dialog.set_active(false);
    }
}

// A mode change while the dialog is up moves it to the new mode's distance; turning, it follows.
TEST_F(ModalDialogPlacementTest, AnOpenDialogFollowsTheModeAndTheUser) {
    add_panel();
    engine::GameObject& dialog = add_dialog();
    dialog.set_active(true);
    ExpectNear(dialog.transform().position(), ahead(1.45f));

    manager_->ChangeViewMode(true);
    step(120);
    ExpectNear(dialog.transform().position(), ahead(0.40f));

    look(0.0f, -70.0f, {0.5f, 1.6f, 0.5f});
    step(120);
    ExpectNear(dialog.transform().position(), ahead(0.40f));
}

}  // namespace
}  // namespace tevrin::panel_test
