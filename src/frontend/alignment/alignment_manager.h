// Lets the user place an origin marker on a detected floor, confirm it and pin it with a spatial anchor;
// the confirmed pose goes with the next connection.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "frontend/alignment/object_placer.h"
#include "frontend/dialogs/toast_spawner.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"
#include "platform/ui/pressable_button.h"
#include "platform/xr/bounds_control.h"
#include "platform/xr/permissions.h"
#include "platform/xr/plane_detection.h"
#include "platform/xr/spatial_anchors.h"

namespace tevrin {

// A scene value the operation needs was not set (or its object is gone).
class MissingReferenceError : public std::runtime_error {
  public:
    explicit MissingReferenceError(const std::string& field)
        : std::runtime_error("The scene value " + field + " is not set.") {}
};

class AlignmentManager : public engine::MonoBehaviour {
  public:
    enum class Status : std::int32_t { NotSet = 0, Placing = 1, Placed = 2, Anchored = 3 };

    static constexpr const char* ORIGIN_ANCHOR_NAME = "HoloLensOriginAnchor";
    static constexpr float PLANE_DETECTION_DELAY = 1.5f;
    static constexpr float ORIGIN_LERP_SPEED = 15.0f;
    static constexpr const char* TOAST_LOOK_AT_FLOOR = "Look at the floor around you";
    static constexpr const char* TOAST_USE_HAND_TO_PLACE =
        "Place the origin using the controller or your right hand";
    static constexpr const char* TOAST_SCAN_FAILED = "Spatial tracking failed. Try to update again.";
    static constexpr const char* TOAST_ANCHOR_DELETED = "Deleted the origin";
    static constexpr const char* TOAST_NO_ANCHOR = "There is currently no origin";
    static constexpr const char* TOAST_PERMISSION_DENIED = "Enable permissions to use this feature";
    static constexpr float TOAST_DURATION_SHORT = 3.0f;
    static constexpr float TOAST_DURATION_LONG = 4.0f;
    static constexpr float TOAST_SECOND_DELAY = 3.2f;

    // Scene values.
    engine::Template _floorTemplate;
    engine::Ref<ToastSpawner> _toastSpawner;
    engine::Ref<ObjectPlacer> _objectPlacer;
    engine::Ref<engine::GameObject> _originMarker;
    engine::Ref<xr::BoundsControl> _boundsControl;
    engine::Ref<ui::PressableButton> _confirmButton;
    engine::Ref<ui::PressableButton> _realignButton;

    engine::Vector3 OriginPosition{0.0f};
    engine::Quaternion OriginRotation = engine::identity();

    bool IsAnchored() const { return _alignmentStatus == Status::Anchored; }
    const char* AnchorName() const { return ORIGIN_ANCHOR_NAME; }
    Status AlignmentStatus() const { return _alignmentStatus; }

    // Starts a placement at once.
    void StartSettingOriginIfPossible();
    void CancelSettingOrigin();
    // Completes before it returns; throws xr::GuidFormatError when the saved identifier is not GUID text.
    void LoadSavedAnchor(bool triggeredFromPause);
    // Completes before it returns; throws std::system_error when the persisted anchors cannot be cleared.
    void ResetAnchorAsync();
    void ConfirmOrigin();

    // The floor scan: detects planes once per run and shows them while placing.
    engine::Routine StartScanningRoomRoutine(bool startupScan);
    void StopScanningRoom();
    void StartScanningRoom() {}
    void GetNativeSceneCapture(bool /*doQueryAfterScan*/) {}

    void InitPlanes(engine::GameObject& plane);
    void SetAllPlanesActive(bool active);
    void ClearFloors();

    engine::GameObject* FloorParent() const { return _floorParent.get(); }
    const std::optional<xr::PlaneDetector>& PlaneDetector() const { return _htcPlaneDetector; }
    const std::optional<xr::SpatialAnchor>& RuntimeAnchor() const { return _runtimeAnchor; }
    // The object that answers runtime-permission requests for this component.
    xr::PermissionCallbacks* PermissionCallback() const { return _permissionCallback.get(); }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    void SetAlignmentStatus(Status status);
    void StartSettingOrigin();
    void SetOriginPointPose(engine::GameObject& anchorObject);
    void RealignButton_SelectExited();
    void PlaneInteractable_SelectExited();
    void PermissionCallback_PermissionGranted(const std::string& permission);
    void PermissionCallback_PermissionDenied(const std::string& permission);
    engine::Routine CheckFloorsAvailable();
    void DeletePreviousAnchorHTC(const std::string& /*anchorNameToDelete*/) {}

    void StopScanRoutine();
    void SetButtonsShown(bool shown);
    void SetHandlesActive(bool active);
    void SetMarkerShown(bool shown);

    engine::Ref<engine::GameObject> _floorParent;
    std::optional<xr::PlaneDetector> _htcPlaneDetector;
    std::optional<xr::SpatialAnchor> _runtimeAnchor;
    engine::Coroutine _scanningRoutine;
    engine::Coroutine _detectionPollRoutine;  // stopped together with the scan that waits for it
    Status _alignmentStatus = Status::NotSet;
    Status _statusInCaseOfCancel = Status::NotSet;
    engine::Coroutine _checkFloorRoutine;
    std::unique_ptr<xr::PermissionCallbacks> _permissionCallback;
    bool _isResuming = false;
    engine::Vector3 _lastValidFloorPoint{0.0f};
};

}  // namespace tevrin
