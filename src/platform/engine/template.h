// Templates: values that build a fresh object tree when cloned.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Template {
  public:
    // The factory builds the tree under `parent` (null: at the root) and returns its root. It should
    // create the root inactive, so that scene values are in place before Awake; cloning then activates it.
    using Factory = std::function<GameObject&(GameObject* parent)>;

    Template() = default;
    Template(std::string name, Factory factory, bool active = true)
        : name_(std::move(name)), factory_(std::move(factory)), active_(active) {}

    explicit operator bool() const { return static_cast<bool>(factory_); }
    const std::string& name() const { return name_; }

    // Builds a clone; its Awake and OnEnable run like any new active object's.
    GameObject& instantiate(GameObject* parent = nullptr) const;

  private:
    std::string name_;
    Factory factory_;
    bool active_ = true;
};

inline GameObject& instantiate(const Template& from, GameObject* parent = nullptr) {
    return from.instantiate(parent);
}

}  // namespace engine
