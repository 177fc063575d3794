/*
 * Keeps the object tree and runs the component callbacks that follow from its changes. An object
 * counts as active when it and all its ancestors are switched on, so switching one object or
 * moving it to another parent can change a whole subtree. Both changes take the old state first,
 * alter the tree, then hand the old state to propagate_activation, which works downwards.
 * Callbacks may alter the tree or the component list while a walk runs, so walks that call out go
 * over copies and test the state again.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/component_call.h"
#include "platform/engine/player.h"

namespace engine {

GameObject::GameObject(Player& player, std::string name)
    : Object(std::move(name)), player_(player), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    // One switched-off ancestor is enough to make the object inactive, whatever its own flag says.
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_self_) {
            return false;
        }
    }
    return !destroyed();
}

void GameObject::set_active(bool active) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (active == active_self_) {
        return;
    }
    // Must be taken before the flag changes, since propagate_activation compares it with the state
    // afterwards. An object switched on under an inactive parent gives false both times, so no
    // callback runs until the parent is activated.
    const bool was_active = active_in_hierarchy();
    active_self_ = active;
    propagate_activation(was_active);
}

void GameObject::propagate_activation(bool was_active) {
    const bool now_active = active_in_hierarchy();
    if (was_active == now_active) {
        return;
    }
    if (now_active) {
        activate_components();
    } else {
        deactivate_components();
    }
    // This object's components go first, then its children. A child with its own flag off was
    // inactive before and stays so, which cuts off its whole subtree; for the others the parent's
    // old state was also theirs.
    for (const auto& child : children_held()) {
        if (child->active_self_ && !child->destroyed()) {
            child->propagate_activation(was_active);
        }
    }
}

void GameObject::activate_components() {
    // The copy holds each component alive and keeps the iteration valid when an Awake adds or
    // removes components.
    const auto components = components_;
    for (const auto& c : components) {
        // Tested for each component, because an earlier callback may have destroyed this one or
        // deactivated the object.
        if (c->destroy_pending() || c->destroyed() || !active_in_hierarchy()) {
            continue;
        }
        if (!c->awoken_) {
            // Set before the call, so that an Awake which switches the object off and on again
            // does not run a second time.
            c->awoken_ = true;
            call_component_guarded("Awake", *c, [&] { c->Awake(); });
        }
        // Awake may have disabled the component, destroyed it or already caused it to be enabled,
        // so all of this is tested after it.
        if (c->is_enabled() && !c->enable_called_ && active_in_hierarchy() && !c->destroyed()) {
            player_.set_component_enabled(*c, true);
        }
    }
}

void GameObject::deactivate_components() {
    const auto components = components_;
    for (const auto& c : components) {
        if (c->enable_called_) {
            player_.set_component_enabled(*c, false);
        }
        // Outside the test above, so routines of a behaviour that was never enabled stop too.
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(c.get())) {
            behaviour->stop_all_coroutines();
        }
    }
}

// On an inactive object the component is only stored; its Awake waits for activate_components. The
// component joins the list before Awake runs, so Awake can already find it through the object.
void GameObject::attach(std::shared_ptr<Component> component, unsigned phases) {
    component->owner_ = this;
    component->phases_ = phases | (dynamic_cast<Camera*>(component.get()) ? detail::kCameraPhase : 0u);
    component->order_ = ++player_.last_component_order_;
    components_.push_back(component);
    if (active_in_hierarchy()) {
        component->awoken_ = true;
        call_component_guarded("Awake", *component, [&] { component->Awake(); });
        if (component->is_enabled() && !component->enable_called_ && active_in_hierarchy()) {
            player_.set_component_enabled(*component, true);
        }
    }
}

void GameObject::set_parent(GameObject* parent, bool world_position_stays) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (parent == parent_) {
        return;
    }
    // Tested before anything is touched, so a refused move leaves the tree as it was. A cycle
    // would make the walks up through the parents endless.
    if (parent != nullptr && parent->is_child_of(*this)) {
        throw HierarchyError(
            "'" + name() + "' cannot become a child of " +
            (parent == this ? std::string("itself") : "its descendant '" + parent->name() + "'"));
    }
    // Activation and world pose both depend on the old parent, so they are read before the link
    // changes.
    const bool was_active = active_in_hierarchy();
    const Vector3 position = transform_.position();
    const Quaternion rotation = transform_.rotation();
    if (parent_ != nullptr) {
        parent_->detach_child(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // Needed even when the local pose stays, because the same local pose gives another world pose
    // under another parent.
    transform_.changed();
    if (world_position_stays) {
        transform_.set_position(position);
        transform_.set_rotation(rotation);
    }
    // The object's own flag has not changed, yet moving it from an active parent to an inactive
    // one deactivates it, and the reverse activates it.
    propagate_activation(was_active);
}

bool GameObject::is_child_of(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

int GameObject::sibling_index() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::set_sibling_index(int index) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto from = siblings.begin() + sibling_index();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // The siblings between the two places shift by one and keep their order. With A B C D, moving
    // A to 2 gives B C A D; moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

void GameObject::set_as_last_sibling() {
    if (parent_ != nullptr) {
        set_sibling_index(static_cast<int>(parent_->children_.size()) - 1);
    }
}

std::vector<std::shared_ptr<GameObject>> GameObject::children_held() const {
    std::vector<std::shared_ptr<GameObject>> held;
    held.reserve(children_.size());
    for (GameObject* child : children_) {
        // Requires that a shared_ptr owns each child; shared_from_this throws otherwise.
        held.push_back(std::static_pointer_cast<GameObject>(child->shared_from_this()));
    }
    return held;
}

void GameObject::detach_child(GameObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

GameObject* GameObject::find_child(const std::string& name) const {
    for (GameObject* child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace engine
