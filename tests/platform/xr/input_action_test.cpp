/*
 * Exercises input actions, the properties that hold them and the asset that groups them. An action
 * keeps the held state of its control apart from whether it is in progress, and its started and
 * cancelled events follow the latter. A property yields its action directly or through a
 * reference, and an asset finds its actions by name and switches them together.
 */
#include "platform/xr/input_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records an action's callbacks as "started" and "cancelled".
struct Recorder {
    // The callbacks capture this, so a Recorder must stay where it was built. The list is declared
    // before the connections, so it exists by the time they are made.
    explicit Recorder(xr::InputAction& action)
        : started(action.started.connect([this, &action](const xr::InputActionCallbackContext& c) {
              EXPECT_EQ(c.action, &action);
              calls.push_back("started");
          })),
          cancelled(action.cancelled.connect(
              [this](const xr::InputActionCallbackContext&) { calls.push_back("cancelled"); })) {}
    std::vector<std::string> calls;
    engine::Connection started;
    engine::Connection cancelled;
};

using Calls = std::vector<std::string>;

TEST(InputAction, AnEnabledActionStartsOnPressAndIsCancelledOnReleaseOrWhenDisabled) {
    xr::InputAction action("Controller Detected");
    Recorder recorder(action);
    action.press();
    EXPECT_TRUE(recorder.calls.empty()) << "a disabled action raises nothing";
    EXPECT_FALSE(action.is_pressed());

    // Enabling during a press makes is_pressed() true without starting the action. As nothing is
    // in progress, the release that follows has nothing to cancel.
    action.enable();
    EXPECT_TRUE(recorder.calls.empty()) << "enabling does not look at the held control";
    EXPECT_TRUE(action.is_pressed());
    action.release();
    EXPECT_TRUE(recorder.calls.empty());

    action.press();
    // A second press of a held control raises nothing, so two presses and one release give a
    // single started and cancelled pair.
    action.press();
    action.release();
    EXPECT_EQ(recorder.calls, (Calls{"started", "cancelled"}));
    EXPECT_FALSE(action.is_pressed());

    action.press();
    // Disabling ends the action in progress with its cancelled event. The later release must not
    // raise it again, hence the count stays at 4.
    action.disable();
    EXPECT_EQ(recorder.calls, (Calls{"started", "cancelled", "started", "cancelled"}));
    EXPECT_FALSE(action.in_progress());
    action.release();
    EXPECT_EQ(recorder.calls.size(), 4U);
}

TEST(InputActionProperty, HoldsAnActionDirectlyOrThroughAReference) {
    auto action = std::make_shared<xr::InputAction>("Toggle");
    const auto direct = xr::InputActionProperty::direct(action);
    EXPECT_EQ(direct.action(), action.get());
    EXPECT_TRUE(direct.holds_directly());

    xr::InputActionAsset asset;
    auto in_asset = asset.add_action("Grip");
    const auto referenced = xr::InputActionProperty::by_reference(
        std::make_shared<xr::InputActionReference>(asset.find_action("Grip")));
    EXPECT_EQ(referenced.action(), in_asset.get());
    EXPECT_FALSE(referenced.holds_directly());

    // A null action, a null reference and a reference without an action all behave like a default
    // property, so callers need just one null check on action().
    for (const auto& empty :
         {xr::InputActionProperty(), xr::InputActionProperty::direct(nullptr),
          xr::InputActionProperty::by_reference(nullptr),
          xr::InputActionProperty::by_reference(std::make_shared<xr::InputActionReference>())}) {
        EXPECT_EQ(empty.action(), nullptr);
        EXPECT_FALSE(empty.holds_directly());
    }
    EXPECT_EQ(asset.find_action("Trigger"), nullptr);
}

TEST(InputActionAsset, EnablesAndDisablesAllItsActions) {
    xr::InputActionAsset asset;
    auto grip = asset.add_action("Grip");
    auto trigger = asset.add_action("Trigger");
    asset.enable();
    EXPECT_TRUE(grip->enabled() && trigger->enabled());
    asset.disable();
    EXPECT_FALSE(grip->enabled() || trigger->enabled());
}

}  // namespace
