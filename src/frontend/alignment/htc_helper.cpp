#include "frontend/alignment/htc_helper.h"

#include <memory>
#include <stdexcept>

#include "frontend/alignment/alignment_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/xr/mesh.h"

namespace tevrin {

namespace {

void Toast(const engine::Ref<ToastSpawner>& toasts, const char* message) {
    if (toasts) {
        toasts->ShowToast(message, 3.0f, 0.0f);
    }
}

}  // namespace

engine::Routine HTCHelper::RequestPlaneDetections(xr::PlaneDetector htcPlaneDetector,
                                                  engine::Ref<ToastSpawner> toastSpawner) {
    using xr::PlaneDetection;
    using xr::PlaneDetectionState;
    PlaneDetectionState state = PlaneDetection::get_plane_detection_state(htcPlaneDetector);
    bool isDone = false;
    double time = 0.0;
    const double stopwatchStart = engine::Time::realtime_since_startup();
    engine::Log::info(std::string("3.1 - HTC RequestPlaneDetections starting ") + xr::to_string(state));
    while (!isDone) {
        switch (state) {
            case PlaneDetectionState::None:
            case PlaneDetectionState::Error:
            case PlaneDetectionState::Fatal:
                engine::Log::info(std::string("HTC ERROR state: ") + xr::to_string(state));
                Toast(toastSpawner, "Plane Detection failed.");
                isDone = true;
                break;
            case PlaneDetectionState::Pending: {
                if (engine::Time::unscaled_time() > time + kProgressLogInterval) {
                    time = engine::Time::unscaled_time();
                    engine::Log::info(std::string("HTC state: ") + xr::to_string(state));
                }
                const auto elapsedMs = static_cast<long long>(
                    (engine::Time::realtime_since_startup() - stopwatchStart) * 1000.0);
                if (elapsedMs > kDetectionTimeoutMs) {
                    engine::Log::warning("HTC Plane Detection timed out.");
                    Toast(toastSpawner, "Plane Detection timed out.");
                    isDone = true;
                }
                break;
            }
            case PlaneDetectionState::Done:
                engine::Log::info(std::string("HTC DONE state: ") + xr::to_string(state));
                isDone = true;
                break;
        }
        co_await engine::NextFrame{};
        state = PlaneDetection::get_plane_detection_state(htcPlaneDetector);
    }
}

void HTCHelper::GeneratePlane(const xr::DetectedPlane& plane, const xr::PlaneLocation& location,
                              const engine::Template& floorTemplate, engine::GameObject& floorParent,
                              AlignmentManager& alignmentManager) {
    engine::GameObject& a = GeneratePlaneObject(floorTemplate, floorParent, location, plane);
    engine::GameObject& b = GeneratePlaneObject(floorTemplate, floorParent, location, plane);
    b.transform().set_rotation(b.transform().rotation() * engine::angle_axis(180.0f, engine::kUp));
    alignmentManager.InitPlanes(a);
    alignmentManager.InitPlanes(b);
}

engine::GameObject& HTCHelper::GeneratePlaneObject(const engine::Template& floorTemplate,
                                                   engine::GameObject& floorParent,
                                                   const xr::PlaneLocation& location,
                                                   const xr::DetectedPlane& plane) {
    if (!floorTemplate) {
        throw MissingReferenceError("_floorTemplate");
    }
    engine::GameObject& object = floorTemplate.instantiate(&floorParent);
    object.set_name("HTC Plane");
    object.set_active(true);
    engine::Transform& t = object.transform();
    t.set_position(location.pose.position);
    t.set_rotation(location.pose.rotation);
    t.set_rotation(t.rotation() * engine::angle_axis(-90.0f, engine::kRight));
    t.set_local_scale(engine::Vector3{1.0f});

    auto mesh = std::make_shared<xr::Mesh>();
    mesh->vertices = plane.vertices;
    mesh->set_triangles(plane.indices, 0);
    mesh->uv = plane.uvs;
    mesh->recalculate_normals();
    mesh->recalculate_bounds();
    mesh->recalculate_tangents();

    auto* filter = object.get_component<xr::MeshFilter>();
    auto* collider = object.get_component<xr::MeshCollider>();
    if (filter == nullptr || collider == nullptr) {
        throw std::runtime_error("The floor template has no mesh filter or no mesh collider.");
    }
    filter->mesh = mesh;
    collider->shared_mesh = mesh;
    return object;
}

}  // namespace tevrin
