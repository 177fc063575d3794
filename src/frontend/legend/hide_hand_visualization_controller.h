// Hides the rigged hand mesh while a controller is detected and shows it again once the controller is gone.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/xr/input_action.h"
#include "platform/xr/rigged_hand_mesh_visualizer.h"

namespace tevrin {

class HideHandVisualizationController : public engine::MonoBehaviour {
  public:
    // Scene value: pressed while a controller is detected.
    xr::InputActionProperty controllerDetectedAction;

    // Found among the object and its children.
    engine::Ref<xr::RiggedHandMeshVisualizer> _riggedHandMeshVisualizer;

    void EnableHandMesh(bool enable);
    void RenderControllerVisuals(const xr::InputActionCallbackContext& context);
    void RemoveControllerVisuals(const xr::InputActionCallbackContext& obj);
    // Sets the mesh from the action's state once the frame in which the component was enabled ends: an
    // action whose control was already held when enabled raises no started event.
    engine::Routine WaitForInputInitialization();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindVisualizer();

    engine::Connection _startedConnection;
    engine::Connection _cancelledConnection;
};

}  // namespace tevrin
