/*
 * Answers permission requests from a table of preset answers and remembers the grants, both held
 * per player, so a restart forgets them. An answer must be set before the request it should
 * affect, and the matching callback is invoked before the request returns.
 */
#include "platform/xr/permissions.h"

#include <map>
#include <set>

#include "platform/xr/per_player.h"

namespace xr {

namespace {

struct PermissionState {
    std::map<std::string, PermissionAnswer> answers;
    std::set<std::string> granted;
};

PermissionState& state() {
    return detail::per_player_state<PermissionState>();
}

}  // namespace

bool Permission::has_user_authorized_permission(const std::string& permission) {
    return state().granted.count(permission) != 0;
}

void Permission::request_user_permission(const std::string& permission, PermissionCallbacks& callbacks) {
    auto& s = state();
    const auto it = s.answers.find(permission);
    const PermissionAnswer answer = it == s.answers.end() ? PermissionAnswer::Deny : it->second;
    switch (answer) {
        case PermissionAnswer::Grant:
            // Recorded before the callback, so a listener that checks the permission already finds
            // it granted.
            s.granted.insert(permission);
            callbacks.PermissionGranted.invoke(permission);
            break;
        case PermissionAnswer::Deny:
            callbacks.PermissionDenied.invoke(permission);
            break;
        case PermissionAnswer::Dismiss:
            callbacks.PermissionRequestDismissed.invoke(permission);
            break;
    }
}

// Affects later requests only: a permission already granted stays granted, even if the answer
// becomes Deny.
void Permission::set_answer(const std::string& permission, PermissionAnswer answer) {
    state().answers[permission] = answer;
}

}  // namespace xr
