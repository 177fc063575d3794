// Polls the headset's plane detection and builds the selectable objects of one detected plane.
#pragma once

#include "frontend/dialogs/toast_spawner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"
#include "platform/xr/plane_detection.h"

namespace tevrin {

class AlignmentManager;

class HTCHelper {
  public:
    static constexpr long long kDetectionTimeoutMs = 10000;
    static constexpr double kProgressLogInterval = 0.5;

    // Ends one frame after the detection is done, failed or pending for more than 10000 ms.
    static engine::Routine RequestPlaneDetections(xr::PlaneDetector htcPlaneDetector,
                                                  engine::Ref<ToastSpawner> toastSpawner);
    // Two objects per plane, the second turned half a turn about its local up axis; both wired to the
    // manager. Throws when the template lacks its mesh filter, mesh collider or interactable.
    static void GeneratePlane(const xr::DetectedPlane& plane, const xr::PlaneLocation& location,
                              const engine::Template& floorTemplate, engine::GameObject& floorParent,
                              AlignmentManager& alignmentManager);

  private:
    static engine::GameObject& GeneratePlaneObject(const engine::Template& floorTemplate,
                                                   engine::GameObject& floorParent,
                                                   const xr::PlaneLocation& location,
                                                   const xr::DetectedPlane& plane);
};

}  // namespace tevrin
