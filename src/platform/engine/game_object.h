// Scene objects: a name, a tag, activation, a parent and children, a transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class Player;

// A change of the hierarchy that would make an object its own ancestor.
class HierarchyError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class GameObject : public Object {
  public:
    ~GameObject() override;

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    // The layer (0-31) that ray casts and pointers filter by.
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    // Activation runs Awake/OnEnable (or OnDisable, stopping routines) through the whole subtree.
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    // In sibling order.
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves this object under `parent` (null: to the root), last among its new siblings. With
    // world_position_stays the world pose is kept, else the local pose. Throws HierarchyError, changing
    // nothing, when `parent` is this object or one of its descendants.
    void set_parent(GameObject* parent, bool world_position_stays = true);
    // True when `ancestor` is this object or one of its ancestors.
    bool is_child_of(const GameObject& ancestor) const;
    GameObject* find_child(const std::string& name) const;  // direct children, inactive included

    // Place among the parent's children; a root object is always at 0 and keeps its place.
    int sibling_index() const;
    // Clamped to the children that exist.
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Player& player() const { return player_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        TEVRIN_ASSERT_MAIN_THREAD();
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(component, detail::phases_of<T>());
        return ref;
    }

    // Lookups skip a component whose destroy was asked for, though it lives until the end of the frame.
    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroy_pending()) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroy_pending()) {
                out.push_back(typed);
            }
        }
        return out;
    }

    // This object first, then its children depth first; inactive objects only when asked for.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) {
            return nullptr;
        }
        if (auto* own = get_component<T>()) {
            return own;
        }
        for (GameObject* child : children_) {
            if (auto* found = child->get_component_in_children<T>(include_inactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }

    // The first component of that type, on this object or below, whose object has that name; null when none.
    template <class T>
    T* find_component_in_children(const std::string& name, bool include_inactive = false) const {
        for (T* found : get_components_in_children<T>(include_inactive)) {
            if (found->game_object().name() == name) {
                return found;
            }
        }
        return nullptr;
    }

    // This object first, then each parent up to the root.
    template <class T>
    T* get_component_in_parent(bool include_inactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (!include_inactive && !o->active_in_hierarchy()) {
                continue;
            }
            if (auto* found = o->get_component<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class Player;
    GameObject(Player& player, std::string name);

    void attach(std::shared_ptr<Component> component, unsigned phases);
    void propagate_activation(bool was_active);
    void activate_components();
    void deactivate_components();
    void detach_child(GameObject* child);
    // The children as they are now, held alive for a walk whose calls may destroy some of them.
    std::vector<std::shared_ptr<GameObject>> children_held() const;
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) {
            return;
        }
        for (T* c : get_components<T>()) {
            out.push_back(c);
        }
        for (GameObject* child : children_) {
            child->collect_in_children(out, include_inactive);
        }
    }

    Player& player_;
    std::uint64_t order_ = 0;  // creation order, which frames and lookups follow
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace engine
