// Runtime permissions as the headset's host grants them: a request is answered through a callbacks
// object. On the desktop tests decide each answer; nothing in the client asks.
#pragma once

#include <string>

#include "platform/engine/event.h"

namespace xr {

class PermissionCallbacks {
  public:
    engine::Event<const std::string&> PermissionGranted;
    engine::Event<const std::string&> PermissionDenied;
    engine::Event<const std::string&> PermissionRequestDismissed;
};

enum class PermissionAnswer { Grant, Deny, Dismiss };

class Permission {
  public:
    static constexpr const char* kSceneUnderstanding = "android.permission.SCENE_UNDERSTANDING";

    static bool has_user_authorized_permission(const std::string& permission);
    // Answers at once with the answer set for the permission (Deny when none is set); a grant is
    // remembered for later checks.
    static void request_user_permission(const std::string& permission, PermissionCallbacks& callbacks);
    static void set_answer(const std::string& permission, PermissionAnswer answer);
};

}  // namespace xr
