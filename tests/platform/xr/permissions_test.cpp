/*
 * Tests how a permission request reports its answer and what is remembered afterwards. An answer
 * is set for a permission name, the request raises one of three callbacks with that name, and a
 * grant can then be queried. Restarting the player clears what was granted.
 */
#include "platform/xr/permissions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/player_fixture.h"

namespace {

class PermissionsTest : public test_support::PlayerFixture {};

TEST_F(PermissionsTest, TheSetAnswerReachesItsOneCallbackAndOnlyAGrantIsRemembered) {
    struct Case {
        std::optional<xr::PermissionAnswer> answer;
        std::string expected;
    };
    // The last row sets no answer, which the request treats as a denial.
    const std::vector<Case> cases{{xr::PermissionAnswer::Grant, "granted"},
                                  {xr::PermissionAnswer::Deny, "denied"},
                                  {xr::PermissionAnswer::Dismiss, "dismissed"},
                                  {std::nullopt, "denied"}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case uses its own name, "test.permission.0" and so on, so an answer or grant from
        // one row cannot affect the next.
        const std::string permission = "test.permission." + std::to_string(n++);
        if (c.answer) {
            xr::Permission::set_answer(permission, *c.answer);
        }
        xr::PermissionCallbacks callbacks;
        std::vector<std::string> calls;
        auto a = callbacks.PermissionGranted.connect(
            [&](const std::string& p) { calls.push_back("granted " + p); });
        auto b =
            callbacks.PermissionDenied.connect([&](const std::string& p) { calls.push_back("denied " + p); });
        auto d = callbacks.PermissionRequestDismissed.connect(
            [&](const std::string& p) { calls.push_back("dismissed " + p); });
        xr::Permission::request_user_permission(permission, callbacks);
        // Comparing the whole list proves that one callback ran, once and before the request
        // returned.
        EXPECT_EQ(calls, std::vector<std::string>{c.expected + " " + permission});
        EXPECT_EQ(xr::Permission::has_user_authorized_permission(permission), c.expected == "granted");
    }
}

TEST_F(PermissionsTest, AnswersBelongToOnePlayer) {
    xr::Permission::set_answer(xr::Permission::kSceneUnderstanding, xr::PermissionAnswer::Grant);
    xr::PermissionCallbacks callbacks;
    xr::Permission::request_user_permission(xr::Permission::kSceneUnderstanding, callbacks);
    // Confirms the grant first, as otherwise the check after the restart would pass without
    // showing anything.
    ASSERT_TRUE(xr::Permission::has_user_authorized_permission(xr::Permission::kSceneUnderstanding));
    restart_player();
    EXPECT_FALSE(xr::Permission::has_user_authorized_permission(xr::Permission::kSceneUnderstanding));
}

}  // namespace
