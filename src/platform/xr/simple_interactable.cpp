/*
 * Passes a select exit on to the listeners only while active and enabled.
 */
#include "platform/xr/simple_interactable.h"

namespace xr {

void SimpleInteractable::select_exit(SelectExitEventArgs args) {
    if (!is_active_and_enabled()) {
        return;
    }
    select_exited.invoke(args);
}

}  // namespace xr
