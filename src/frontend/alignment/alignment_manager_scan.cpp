// The floor scan of AlignmentManager: detection once per run, plane objects shown while placing.
#include <string>
#include <vector>

#include "frontend/alignment/alignment_manager.h"
#include "frontend/alignment/htc_helper.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/xr/simple_interactable.h"

namespace tevrin {

engine::Routine AlignmentManager::StartScanningRoomRoutine(bool startupScan) {
    using xr::PlaneDetection;
    engine::Log::info("[AlignmentManager] Starting HTC Plane Detection...");
    const bool planesExist = _floorParent && !_floorParent->children().empty();
    if (!planesExist) {
        if (!_htcPlaneDetector) {
            _htcPlaneDetector = PlaneDetection::create_plane_detector();
        }
        if (!_htcPlaneDetector) {
            engine::Log::error("[AlignmentManager] HTC Plane Detector could not be created.");
            co_return;
        }
        const xr::PlaneDetector detector = *_htcPlaneDetector;
        const xr::XrResult begun = PlaneDetection::begin_plane_detection(detector);
        engine::Log::info(std::string("[AlignmentManager] HTC Plane Detection started: ") +
                          xr::to_string(begun));
        co_await engine::NextFrame{};

        _detectionPollRoutine = start_coroutine(HTCHelper::RequestPlaneDetections(detector, _toastSpawner));
        co_await _detectionPollRoutine;

        std::vector<xr::PlaneLocation> locations;
        if (PlaneDetection::get_plane_detections(detector, locations) != xr::XrResult::Success) {
            co_return;
        }
        if (locations.empty()) {
            engine::Log::info("[AlignmentManager] No planes detected.");
            co_return;
        }
        engine::Log::info("[AlignmentManager] Planes detected: " + std::to_string(locations.size()));
        try {
            for (const xr::PlaneLocation& location : locations) {
                if (location.semantic_type != xr::PlaneSemanticType::Floor &&
                    location.semantic_type != xr::PlaneSemanticType::Platform) {
                    continue;
                }
                const xr::DetectedPlane plane = PlaneDetection::get_plane(detector, location.plane_id);
                if (!_floorParent) {
                    throw MissingReferenceError("_floorParent");
                }
                HTCHelper::GeneratePlane(plane, location, _floorTemplate, *_floorParent, *this);
            }
        } catch (const std::exception& e) {
            engine::Log::error(std::string("[AlignmentManager] Error building HTC planes: ") + e.what());
            co_return;
        }
    }
    if (_floorParent) {
        _floorParent->set_active(!startupScan);
    }
}

void AlignmentManager::StopScanRoutine() {
    if (_scanningRoutine) {
        stop_coroutine(_scanningRoutine);
    }
    if (_detectionPollRoutine) {
        stop_coroutine(_detectionPollRoutine);
        _detectionPollRoutine = {};
    }
}

void AlignmentManager::StopScanningRoom() {
    if (_htcPlaneDetector) {
        try {
            xr::PlaneDetection::destroy_plane_detector(*_htcPlaneDetector);
        } catch (const std::exception& e) {
            engine::Log::error(std::string("[AlignmentManager] Error destroying HTC Plane Detector: ") +
                               e.what());
        }
        _htcPlaneDetector.reset();
        StopScanRoutine();
    }
    if (_floorParent) {
        _floorParent->set_active(false);
    }
}

void AlignmentManager::InitPlanes(engine::GameObject& plane) {
    auto* interactable = plane.get_component<xr::SimpleInteractable>();
    if (interactable == nullptr) {
        throw std::runtime_error("The plane object has no simple interactable.");
    }
    own(interactable->select_exited.connect(
        [this](const ui::PointerEvent&) { PlaneInteractable_SelectExited(); }));
}

void AlignmentManager::SetAllPlanesActive(bool active) {
    if (_floorParent) {
        _floorParent->set_active(active);
    }
}

void AlignmentManager::ClearFloors() {
    if (!_floorParent) {
        return;
    }
    const std::vector<engine::GameObject*> children = _floorParent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::destroy(**it);
    }
}

}  // namespace tevrin
