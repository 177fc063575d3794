// Keeps a modal dialog where the user can answer it: ahead of the user at the view mode's dialog distance,
// nearer than the panel and the keyboard. The dialog opens there at once and then follows the user with
// its follow solver, which it carries on its own object.
#pragma once

#include "frontend/managers/panel_view_mode_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tevrin {

class ModalDialogPlacement : public engine::MonoBehaviour {
  public:
    // Scene value: the panel's view-mode manager; the first one in the scene when unset.
    engine::Ref<PanelViewModeManager> _viewModeManager;

    void OnEnable() override;
    // Before the solver's late placement: the distance follows a change of view mode.
    void Update() override;

  private:
    void ApplyDistance();
};

}  // namespace tevrin
