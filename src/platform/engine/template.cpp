/*
 * Clones a template: its factory builds the tree under the parent, then the root takes the stored
 * active state.
 */
#include "platform/engine/template.h"

#include <stdexcept>

#include "platform/engine/game_object.h"

namespace engine {

GameObject& Template::instantiate(GameObject* parent) const {
    if (!factory_) {
        throw std::logic_error("cannot clone an empty template");
    }
    GameObject& root = factory_(parent);
    root.set_active(active_);
    return root;
}

}  // namespace engine
