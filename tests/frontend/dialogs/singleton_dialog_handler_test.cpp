#include <gtest/gtest.h>

#include "frontend/dialogs/dialog_handler.h"
#include "platform/ui/desktop_pointer.h"
#include "platform/ui/event_system.h"
#include "support/player_fixture.h"

namespace {

using tevrin::DialogHandler;

constexpr const char* kAlreadyDestroyed =
    "[Singleton] Instance 'tevrin::DialogHandler' already destroyed. Returning null.";

class SingletonDialogHandlerTest : public test_support::PlayerFixture {
  protected:
    DialogHandler& scene_handler() {
        auto& object = create("Dialogs");
        auto& handler = object.add_component<DialogHandler>();
        handler._pool = &object.add_component<ui::DialogPool>();
        return handler;
    }
};

TEST_F(SingletonDialogHandlerTest, InstanceCreatesANamedObjectWhenTheSceneHasNone) {
    DialogHandler* handler = DialogHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->game_object().name(), "tevrin::DialogHandler (Singleton)");
    EXPECT_FALSE(handler->_pool);
    EXPECT_EQ(handler->Get(), nullptr);  // no pool: no dialogs
    EXPECT_EQ(DialogHandler::Instance(), handler);
}

TEST_F(SingletonDialogHandlerTest, InstanceFindsTheOneInTheScene) {
    DialogHandler& handler = scene_handler();
    EXPECT_EQ(DialogHandler::Instance(), &handler);
    EXPECT_EQ(player().find("tevrin::DialogHandler (Singleton)"), nullptr);
}

TEST_F(SingletonDialogHandlerTest, InstanceAfterDestructionWarnsAndGivesNothing) {
    DialogHandler& handler = scene_handler();
    ASSERT_EQ(DialogHandler::Instance(), &handler);
    player().destroy_immediate(handler.game_object());
    EXPECT_EQ(DialogHandler::Instance(), nullptr);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Warning, kAlreadyDestroyed));
    // Also no new handler is made for the rest of the run.
    EXPECT_EQ(DialogHandler::Instance(), nullptr);
    EXPECT_EQ(log_.count(kAlreadyDestroyed), 2u);
}

TEST_F(SingletonDialogHandlerTest, InstanceAfterQuitWarnsAndGivesNothing) {
    scene_handler();
    player().quit();
    EXPECT_EQ(DialogHandler::Instance(), nullptr);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Warning, kAlreadyDestroyed));
}

TEST_F(SingletonDialogHandlerTest, RemembersTheActiveDialogUntilItIsDismissed) {
    DialogHandler& handler = scene_handler();
    ui::Dialog* confirm = handler.Get();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(handler.ActiveDialog(), confirm);
    bool confirmed = false;
    confirm->set_header("Stop Tracking Confirmation").set_positive("Yes", [&](const auto&) {
        confirmed = true;
    });
    confirm->show();

    // A second request dismisses the pending confirmation: its change is never made.
    ui::Dialog* errors = handler.Get();
    errors->set_header("Validation Errors").set_neutral("OK").show();
    EXPECT_EQ(handler.ActiveDialog(), errors);
    EXPECT_FALSE(confirmed);

    create("EventSystem").add_component<ui::EventSystem>();
    EXPECT_TRUE(create("Pointer").add_component<ui::DesktopPointer>().click("Neutral"));
    EXPECT_EQ(handler.ActiveDialog(), nullptr);

    handler.Get()->show();
    handler.ForceDismiss();
    EXPECT_EQ(handler.ActiveDialog(), nullptr);
    handler.ForceDismiss();  // nothing to dismiss
}

}  // namespace
