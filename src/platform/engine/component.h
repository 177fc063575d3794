// Components and the lifecycle calls the player makes on them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;

    template <class T>
    T* get_component() const;

    // Whether the lifecycle counts this component as switched on (plain components always are).
    virtual bool is_enabled() const { return true; }
    bool is_active_and_enabled() const;

    // Lifecycle, called by the player on the main thread.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Named operations that take a text, reachable by the host's message delivery.
    using MessageHandler = std::function<void(const std::string&)>;
    void register_message(const std::string& operation, MessageHandler handler);
    bool receive_message(const std::string& operation, const std::string& text);

    // Ties a subscription to this component: it ends when the component is destroyed, so the handler
    // never runs on a destroyed component.
    void own(Connection connection) { owned_connections_.push_back(std::move(connection)); }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Player;
    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;  // creation order among all components
    unsigned phases_ = 0;      // detail::Phase bits: the per-frame calls its type has
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not since
    bool start_queued_ = false;
    std::map<std::string, MessageHandler> messages_;
    std::vector<Connection> owned_connections_;
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_enabled() const override { return enabled_; }

  private:
    bool enabled_ = true;
};

// A behaviour that owns routines; they end when its object is deactivated or it is destroyed.
class MonoBehaviour : public Behaviour {
  public:
    ~MonoBehaviour() override;

    // Runs the routine up to its first wait at once. On an inactive object it logs an error and returns an
    // empty handle.
    Coroutine start_coroutine(Routine routine);
    void stop_coroutine(const Coroutine& coroutine);
    void stop_all_coroutines();
    std::size_t running_coroutines() const;

  private:
    friend class Player;
    friend struct detail::RoutineState;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

namespace detail {

enum Phase : unsigned { kUpdatePhase = 1u, kLateUpdatePhase = 2u, kCameraPhase = 4u };

// Whether T (or a base between it and Component) overrides the call; an override that cannot be named
// from here counts as one.
template <class T>
constexpr unsigned phases_of() {
    unsigned phases = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            phases |= kUpdatePhase;
        }
    } else {
        phases |= kUpdatePhase;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            phases |= kLateUpdatePhase;
        }
    } else {
        phases |= kLateUpdatePhase;
    }
    return phases;
}

}  // namespace detail

}  // namespace engine
