#include "frontend/alignment/alignment_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include "frontend/alignment/anchor_id_util.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"
#include "platform/engine/time.h"
#include "platform/xr/ar_anchor.h"

namespace tevrin {

namespace {

template <class T>
T& Require(const engine::Ref<T>& ref, const char* field) {
    if (!ref) {
        throw MissingReferenceError(field);
    }
    return *ref;
}

// An error of an event handler reaches no caller; it is logged like the engine logs one.
template <class Fn>
void RunHandler(const char* operation, Fn&& fn, engine::LogLevel level = engine::LogLevel::Error) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::write(level, fmt::format("[AlignmentManager] {} failed: {}", operation, e.what()));
    }
}

// A failed anchor release is a warning only: the anchor stays in the store, reached by nothing.
constexpr const char* kReleaseAnchor = "Releasing an anchor";

}  // namespace

void AlignmentManager::SetAlignmentStatus(Status status) {
    _alignmentStatus = status;
    switch (status) {
        case Status::NotSet:
            OriginPosition = engine::Vector3{0.0f};
            _statusInCaseOfCancel = Status::NotSet;
            OriginRotation = engine::identity();
            SetButtonsShown(false);
            SetHandlesActive(false);
            StopScanningRoom();
            SetMarkerShown(false);
            break;
        case Status::Placing:
            StopScanRoutine();
            _scanningRoutine = start_coroutine(StartScanningRoomRoutine(false));
            SetButtonsShown(false);
            SetHandlesActive(false);
            SetMarkerShown(true);
            break;
        case Status::Placed:
            StopScanningRoom();
            SetHandlesActive(true);
            SetButtonsShown(true);
            break;
        case Status::Anchored:
            SetButtonsShown(false);
            StopScanningRoom();
            SetHandlesActive(false);
            SetMarkerShown(true);
            _statusInCaseOfCancel = Status::Anchored;
            break;
    }
}

void AlignmentManager::SetButtonsShown(bool shown) {
    Require(_confirmButton, "_confirmButton").game_object().set_active(shown);
    Require(_realignButton, "_realignButton").game_object().set_active(shown);
}

void AlignmentManager::SetHandlesActive(bool active) {
    Require(_boundsControl, "_boundsControl").set_handles_active(active);
}

void AlignmentManager::SetMarkerShown(bool shown) {
    Require(_originMarker, "_originMarker").set_active(shown);
}

void AlignmentManager::Update() {
    if (_alignmentStatus != Status::Placing || !_objectPlacer || !_originMarker) {
        return;
    }
    const engine::Vector3 hit = _objectPlacer->GetFloorHit();
    _lastValidFloorPoint = hit;
    if (engine::approximately_equal(hit, engine::Vector3{0.0f})) {
        return;
    }
    engine::Transform& marker = _originMarker->transform();
    const float t = std::clamp(ORIGIN_LERP_SPEED * engine::Time::delta_time(), 0.0f, 1.0f);
    const engine::Vector3 position = marker.position() + (hit - marker.position()) * t;
    marker.set_position(position);

    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::Vector3 d = position - camera->transform().position();
    d.y = 0.0f;
    const float length = glm::length(d);
    d = length > 1e-5f ? d / length : engine::Vector3{0.0f};
    if (glm::dot(d, d) > 0.001f) {
        marker.set_rotation(engine::look_rotation(d, engine::kUp));
    }
}

void AlignmentManager::StartSettingOriginIfPossible() {
    TEVRIN_ASSERT_MAIN_THREAD();
    StartSettingOrigin();
}

void AlignmentManager::StartSettingOrigin() {
    try {
        auto& toasts = Require(_toastSpawner, "_toastSpawner");
        toasts.ShowToast(TOAST_LOOK_AT_FLOOR, TOAST_DURATION_SHORT, 0.0f);
        toasts.ShowToast(TOAST_USE_HAND_TO_PLACE, TOAST_DURATION_SHORT, TOAST_SECOND_DELAY);
        _checkFloorRoutine = start_coroutine(CheckFloorsAvailable());
        engine::GameObject& marker = Require(_originMarker, "_originMarker");
        marker.set_parent(nullptr, true);
        if (auto* anchor = marker.get_component<xr::ARAnchor>()) {
            engine::destroy(*anchor);
        }
        SetAlignmentStatus(Status::Placing);
    } catch (const std::exception& e) {
        engine::Log::error(
            fmt::format("[AlignmentManager]: Failed to start alignment scanning: {0}", e.what()));
        if (_toastSpawner) {
            _toastSpawner->ShowToast(TOAST_SCAN_FAILED, TOAST_DURATION_LONG, 0.0f);
        }
    }
}

engine::Routine AlignmentManager::CheckFloorsAvailable() {
    co_await engine::Seconds{PLANE_DETECTION_DELAY};
}

void AlignmentManager::ConfirmOrigin() {
    TEVRIN_ASSERT_MAIN_THREAD();
    engine::GameObject& marker = Require(_originMarker, "_originMarker");
    const engine::Vector3 position = marker.transform().position();
    const engine::Quaternion rotation = marker.transform().rotation();
    const std::optional<xr::SpatialAnchor> replaced = _runtimeAnchor;
    _runtimeAnchor =
        xr::SpatialAnchors::create_spatial_anchor("OriginPointAnchor", xr::Pose{position, rotation});
    engine::GameObject& anchorObject = engine::Player::current().create_object("Anchor");
    anchorObject.transform().set_position(position);
    anchorObject.transform().set_rotation(rotation);
    SetOriginPointPose(anchorObject);
    SetAlignmentStatus(Status::Anchored);
    // Nothing reaches the anchor this one replaces any more.
    if (replaced) {
        RunHandler(
            kReleaseAnchor, [&] { xr::SpatialAnchors::destroy_spatial_anchor(*replaced); },
            engine::LogLevel::Warning);
    }
}

void AlignmentManager::SetOriginPointPose(engine::GameObject& anchorObject) {
    engine::GameObject& marker = Require(_originMarker, "_originMarker");
    marker.set_parent(&anchorObject, false);
    marker.transform().set_local_position(engine::Vector3{0.0f});
    marker.transform().set_local_rotation(engine::identity());
    OriginPosition = marker.transform().position();
    OriginRotation = marker.transform().rotation();
}

void AlignmentManager::LoadSavedAnchor(bool /*triggeredFromPause*/) {
    TEVRIN_ASSERT_MAIN_THREAD();
    xr::SerializableGuid savedId;
    if (AnchorIdUtil::TryGetSavedId(savedId)) {
        // The saved identifier is not compared with the anchor of this run.
        xr::Pose pose;
        if (_runtimeAnchor && xr::SpatialAnchors::try_get_pose(*_runtimeAnchor, pose)) {
            engine::GameObject& loaded = engine::Player::current().create_object(
                "LoadedAnchor" + xr::SpatialAnchors::get_name(*_runtimeAnchor));
            loaded.transform().set_position(pose.position);
            loaded.transform().set_rotation(pose.rotation);
            SetOriginPointPose(loaded);
        }
        return;
    }
    engine::Log::info("[AlignmentManager] No anchor saved persistently");
    SetAlignmentStatus(Status::NotSet);
}

void AlignmentManager::ResetAnchorAsync() {
    TEVRIN_ASSERT_MAIN_THREAD();
    xr::SpatialAnchors::clear_persisted_anchors();
    const bool deleted = AnchorIdUtil::DeleteKey();
    Require(_toastSpawner, "_toastSpawner")
        .ShowToast(deleted ? TOAST_ANCHOR_DELETED : TOAST_NO_ANCHOR, TOAST_DURATION_SHORT, 0.0f);
    engine::GameObject& marker = Require(_originMarker, "_originMarker");
    if (auto* anchor = marker.get_component_in_parent<xr::ARAnchor>(true)) {
        if (&anchor->game_object() == &marker) {
            engine::destroy(*anchor);  // the marker itself stays
        } else {
            marker.set_parent(nullptr, true);
            engine::destroy(anchor->game_object());
        }
    }
    SetAlignmentStatus(Status::NotSet);
}

void AlignmentManager::CancelSettingOrigin() {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (_statusInCaseOfCancel == Status::Anchored && _alignmentStatus != Status::Anchored) {
        try {
            LoadSavedAnchor(false);
        } catch (const std::exception&) {
            // A failed reload goes unreported; the last committed status comes back below.
        }
    }
    if (_checkFloorRoutine) {
        stop_coroutine(_checkFloorRoutine);
        _checkFloorRoutine = {};
    }
    SetAlignmentStatus(_statusInCaseOfCancel);
}

void AlignmentManager::RealignButton_SelectExited() {
    SetAlignmentStatus(Status::Placing);
}

void AlignmentManager::PlaneInteractable_SelectExited() {
    SetAlignmentStatus(Status::Placed);
}

void AlignmentManager::PermissionCallback_PermissionGranted(const std::string& permission) {
    engine::Log::info("[AlignmentManager] Permission granted: " + permission);
    StartSettingOrigin();
}

void AlignmentManager::PermissionCallback_PermissionDenied(const std::string& permission) {
    Require(_toastSpawner, "_toastSpawner").ShowToast(TOAST_PERMISSION_DENIED, TOAST_DURATION_LONG, 0.0f);
    engine::Log::warning("[AlignmentManager] Permission denied: " + permission);
}

void AlignmentManager::Start() {
    try {
        own(Require(_confirmButton, "_confirmButton").last_select_exited.connect([this] {
            RunHandler("ConfirmOrigin", [this] { ConfirmOrigin(); });
        }));
        own(Require(_realignButton, "_realignButton").last_select_exited.connect([this] {
            RunHandler("RealignButton_SelectExited", [this] { RealignButton_SelectExited(); });
        }));
        // Subscribed, though nothing in the client issues a request with it: a placement starts at once.
        _permissionCallback = std::make_unique<xr::PermissionCallbacks>();
        own(_permissionCallback->PermissionGranted.connect([this](const std::string& permission) {
            RunHandler("PermissionCallback_PermissionGranted",
                       [&] { PermissionCallback_PermissionGranted(permission); });
        }));
        const auto denied = [this](const std::string& permission) {
            RunHandler("PermissionCallback_PermissionDenied",
                       [&] { PermissionCallback_PermissionDenied(permission); });
        };
        own(_permissionCallback->PermissionDenied.connect(denied));
        own(_permissionCallback->PermissionRequestDismissed.connect(denied));
        _floorParent = &engine::Player::current().create_object("FloorParentOfPlanes");
        // An anchor of an earlier run is reached by nothing: a reload locates this run's anchor only.
        if (!xr::SpatialAnchors::persisted_anchors().empty()) {
            RunHandler(
                kReleaseAnchor, [] { xr::SpatialAnchors::clear_persisted_anchors(); },
                engine::LogLevel::Warning);
        }
        LoadSavedAnchor(false);
        _isResuming = true;
    } catch (const std::exception& e) {
        engine::Log::error(fmt::format("[AlignmentManager] Start failed: {}", e.what()));
    }
}

void AlignmentManager::OnApplicationPause(bool paused) {
    if (!paused && _isResuming) {
        engine::Log::info("[AlignmentManager] Resuming from pause");
    }
}

}  // namespace tevrin
