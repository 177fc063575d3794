/*
 * Drives pooled dialogs through real pointer clicks and checks the order of what follows. A dialog
 * is taken from the pool, filled by chained setters and shown; a button press runs its action and
 * then dismisses it. The pool hands the same object out again, so much of the checking is that
 * nothing of an earlier use, such as a label, action or subscription, reaches the next one.
 * Templates replace the built-in look.
 */
#include "platform/ui/dialog_pool.h"

#include <gtest/gtest.h>

#include "pointer_fixture.h"

namespace {

using ui::DialogButtonType;

class DialogTest : public test_support::PointerFixture {
  protected:
    // Made on first use and then shared by all calls in one test, so dialogs that a test takes one
    // after another come from the same pool. Each test has its own fixture object and starts
    // without one.
    ui::DialogPool& pool() {
        if (pool_ == nullptr) {
            pool_ = &create("pool").add_component<ui::DialogPool>();
        }
        return *pool_;
    }
    ui::DialogPool* pool_ = nullptr;
};

TEST_F(DialogTest, ButtonRunsItsActionThenDismisses) {
    ui::Dialog* dialog = pool().get();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> seen;
    dialog->set_header("Unbookmark Confirmation")
        .set_body("Proceed?")
        .set_positive("Yes",
                      [&](const ui::DialogButtonEventArgs& args) {
                          seen.push_back(std::string("action ") + ui::to_string(args.ButtonType) + " " +
                                         args.ButtonText);
                      })
        .set_neutral("No");
    const auto dialog_on_dismissed =
        dialog->OnDismissed.connect([&](const ui::DialogDismissedEventArgs& args) {
            // The button is tested before it is dereferenced, because a dismissal by code names
            // none.
            seen.push_back(std::string("dismissed by ") +
                           (args.button ? ui::to_string(*args.button) : "code"));
        });
    EXPECT_FALSE(dialog->game_object().active_self());
    dialog->show();
    EXPECT_TRUE(dialog->is_shown());
    EXPECT_FALSE(pointer_.click("Negative"));  // no such button
    EXPECT_TRUE(pointer_.click("Positive"));
    // The order matters: the action still runs while its dialog is open, and the dismissal comes
    // after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"action Positive Yes", "dismissed by Positive"}));
    EXPECT_FALSE(dialog->is_shown());
    EXPECT_FALSE(dialog->game_object().active_self());
    EXPECT_FALSE(pointer_.click("Neutral"));  // no longer shown
}

TEST_F(DialogTest, PoolDismissesTheOpenDialogFirstAndReusesDismissedOnes) {
    ui::Dialog* first = pool().get();
    bool first_action_ran = false;
    int first_dismissed = 0;
    first->set_positive("Yes", [&](const auto&) { first_action_ran = true; });
    const auto first_on_dismissed = first->OnDismissed.connect([&](const auto&) { ++first_dismissed; });
    first->show();

    ui::Dialog* second = pool().get();
    // The dismissal has already been reported when get() returns, with no frame step in between.
    EXPECT_EQ(first_dismissed, 1);
    EXPECT_EQ(second, first);  // the dismissed one comes back blank
    EXPECT_EQ(second->button_label(DialogButtonType::Positive), std::nullopt);
    second->show();
    second->dismiss();
    // Both uses share one object, so a handler left over from the first would have raised this to
    // 2.
    EXPECT_EQ(first_dismissed, 1);  // subscriptions of the earlier use are gone
    EXPECT_FALSE(first_action_ran);

    ui::Dialog* a = pool().get();
    a->show();
    // With this policy an open dialog is left alone and null comes back, so the caller has to
    // check the result.
    EXPECT_EQ(pool().get(ui::DialogPoolPolicy::KeepExisting), nullptr);
    EXPECT_TRUE(a->is_shown());
}

TEST_F(DialogTest, ActionThatShowsTheNextDialogKeepsItShown) {
    ui::Dialog* confirm = pool().get();
    ui::Dialog* next = nullptr;
    confirm->set_positive("Yes", [&](const auto&) {
        // The confirming dialog is still open here, so get() dismisses it and may return the same
        // object for the new use. The dismissal that follows every action must then leave the
        // newly shown dialog alone.
        next = pool().get();
        next->set_header("Validation Errors").set_neutral("OK").show();
    });
    confirm->show();
    EXPECT_TRUE(pointer_.click("Positive"));
    // Stays null if the action never ran, so the test stops before using it.
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->is_shown());
    EXPECT_EQ(next->header(), "Validation Errors");
}

TEST_F(DialogTest, TemplateBuildsTheDialogs) {
    pool().dialog_template =
        engine::Template("Themed", [this](engine::GameObject* parent) -> engine::GameObject& {
            auto& root = create("ThemedDialog", parent, false);
            root.add_component<ui::Dialog>();
            return root;
        });
    ui::Dialog* dialog = pool().get();
    EXPECT_EQ(dialog->game_object().name(), "ThemedDialog");
    // The pool passes its own object to the template as the parent, and the template has to hand
    // that on when it creates the root.
    EXPECT_EQ(dialog->game_object().parent(), &pool().game_object());
}

// A template's own button is the one pressed, in every use of the pooled dialog.
TEST_F(DialogTest, TheTemplatesOwnButtonsArePressedInEveryUse) {
    pool().dialog_template =
        engine::Template("Themed", [this](engine::GameObject* parent) -> engine::GameObject& {
            auto& root = create("ThemedDialog", parent, false);
            root.add_component<ui::Dialog>();
            // The dialog finds this button by its name, Neutral, which is also the name the
            // pointer clicks.
            control<ui::PressableButton>("Neutral", {0.5f, 0.5f}, {0.2f, 0.1f}, &root);
            return root;
        });
    int presses = 0;
    for (int use = 0; use < 2; ++use) {
        ui::Dialog* dialog = pool().get();
        // A reused dialog comes back blank, so each round sets the button again. An action
        // surviving from the first round would run in the second as well and bring the total to 3
        // instead of 2.
        dialog->set_neutral("OK", [&](const auto&) { ++presses; }).show();
        EXPECT_EQ(dialog->button(DialogButtonType::Neutral)->game_object().parent(), &dialog->game_object());
        // The position given in the template is kept, so the dialog uses that button where it
        // stands.
        EXPECT_EQ(dialog->button(DialogButtonType::Neutral)->transform().local_position().x, 0.5f);
        EXPECT_FALSE(pointer_.click("Positive"));  // made by the dialog, but not set: hidden
        EXPECT_TRUE(pointer_.click("Neutral"));
        EXPECT_FALSE(dialog->is_shown());
    }
    EXPECT_EQ(presses, 2);
    // Both rounds were served by one object.
    EXPECT_EQ(pool().pooled_count(), 1u);
}

}  // namespace
