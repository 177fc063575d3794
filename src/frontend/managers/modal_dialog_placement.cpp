/*
 * Feeds the view mode's dialog distance into the orbital solver's offset, once on showing and then
 * in each update.
 */
#include "frontend/managers/modal_dialog_placement.h"

#include "platform/engine/player.h"
#include "platform/ui/orbital.h"
#include "platform/ui/solver_handler.h"

namespace tevrin {

void ModalDialogPlacement::OnEnable() {
    if (!_viewModeManager) {
        _viewModeManager = engine::find_object_of_type<PanelViewModeManager>();
    }
    // The distance goes in before the snap, which would otherwise use the offset left from the
    // last showing.
    ApplyDistance();
    // Shown: in front of the user now, not where it was last dismissed.
    if (auto* handler = get_component<ui::SolverHandler>(); handler != nullptr && handler->enabled()) {
        handler->snap();
    }
}

void ModalDialogPlacement::Update() {
    ApplyDistance();
}

void ModalDialogPlacement::ApplyDistance() {
    auto* orbital = get_component<ui::Orbital>();
    // Without a solver or manager the offset stays as it was.
    if (orbital == nullptr || !_viewModeManager) {
        return;
    }
    orbital->world_offset = {0.0f, 0.0f, _viewModeManager->CurrentDialogDistance()};
}

}  // namespace tevrin
