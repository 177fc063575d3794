#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/player.h"

namespace engine {

GameObject::GameObject(Player& player, std::string name)
    : Object(std::move(name)), player_(player), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_self_) {
            return false;
        }
    }
    return !destroyed();
}

void GameObject::set_active(bool active) {
    if (active == active_self_) {
        return;
    }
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
    const auto children = children_;
    for (GameObject* child : children) {
        if (child->active_self_) {
            child->propagate_activation(was_active);
        }
    }
}

void GameObject::activate_components() {
    const auto components = components_;
    for (const auto& c : components) {
        if (c->destroy_pending() || c->destroyed() || !active_in_hierarchy()) {
            continue;
        }
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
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
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(c.get())) {
            behaviour->stop_all_coroutines();
        }
    }
}

void GameObject::attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    if (active_in_hierarchy()) {
        component->awoken_ = true;
        component->Awake();
        if (component->is_enabled() && !component->enable_called_ && active_in_hierarchy()) {
            player_.set_component_enabled(*component, true);
        }
    }
}

void GameObject::set_parent(GameObject* parent, bool world_position_stays) {
    if (parent == parent_ || parent == this) {
        return;
    }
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
    if (world_position_stays) {
        transform_.set_position(position);
        transform_.set_rotation(rotation);
    }
    propagate_activation(was_active);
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
