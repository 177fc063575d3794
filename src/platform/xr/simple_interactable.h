// An interactable that only tells when an interactor stops selecting it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace xr {

class RayInteractor;

struct SelectExitEventArgs {
    RayInteractor* interactor = nullptr;  // may be null: a selection that did not come from a ray
};

class SimpleInteractable : public engine::MonoBehaviour {
  public:
    // Raised whenever an interactor stops selecting this object; ignored while not active and enabled.
    void select_exit(SelectExitEventArgs args = {});

    engine::Event<const SelectExitEventArgs&> select_exited;
};

}  // namespace xr
