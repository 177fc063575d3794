// The player: owns the scene, runs frames in the engine's order and broadcasts application events; it
// holds the application's storage, settings and profiler markers for the components to reach.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/application_settings.h"
#include "platform/engine/application_storage.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/profiler_markers.h"
#include "platform/engine/time.h"

namespace engine {

class Camera;

struct PlayerOptions {
    std::filesystem::path data_dir;      // empty: Application::default_data_path(), which must be found
    std::filesystem::path packaged_dir;  // empty: the data directory's "packaged" folder
    std::string device_name;             // empty: the host name
    FrameClock::Mode clock = FrameClock::Mode::FixedDelta;
    float frame_rate = 72.0f;
    // When set, blocking sleeps of the main thread are recorded instead of slept (tests).
    bool simulate_sleep = false;
};

class Player {
  public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The player that components talk to; there is one at a time.
    static Player& current();
    static Player* current_or_null();

    GameObject& create_object(std::string name, GameObject* parent = nullptr, bool active = true);
    // Destroyed at the end of the frame; until then the object is still there.
    void destroy(Object& object);
    // Destroyed at once (tests and shutdown).
    void destroy_immediate(Object& object);

    // One frame: main-thread queue, early-frame handlers, pending Starts, Update, routines, LateUpdate,
    // deferred destroys, end-of-frame routines, time advances.
    void step();
    void step(int frames);
    // Steps until the condition holds (checked before each frame); false when max_frames ran out first.
    bool step_until(const std::function<bool()>& condition, int max_frames);
    // Runs in real time at the frame rate until quit or the condition says stop.
    void run(const std::function<bool()>& keep_running = {});

    // Raised each frame after the main-thread queue and before pending Starts and Update: pose sources
    // move what the frame's components read (the head moves the main camera here).
    Event<>& early_frame() { return early_frame_; }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    Camera* main_camera() const;

    void quit();
    bool quit_requested() const { return quit_requested_; }
    void set_focus(bool focused);
    void set_pause(bool paused);
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    // Blocks the main thread (or records the block when sleeps are simulated).
    void sleep(std::chrono::milliseconds duration);
    std::chrono::milliseconds slept() const { return slept_; }

    // Delivers a text to a named operation on the active object with this name; false when none took it.
    bool deliver_message(const std::string& object, const std::string& operation, const std::string& text);
    GameObject* find(const std::string& name) const;  // active objects only

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    const std::shared_ptr<MainThreadQueue>& main_thread_queue() const { return queue_; }
    ApplicationStorage& storage() { return storage_; }
    const ApplicationStorage& storage() const { return storage_; }
    ApplicationSettings& settings() { return settings_; }
    const ApplicationSettings& settings() const { return settings_; }
    ProfilerMarkers& profiler() { return profiler_; }
    const ProfilerMarkers& profiler() const { return profiler_; }
    const PlayerOptions& options() const { return options_; }

    // Every object in creation order, roots and children alike.
    std::vector<GameObject*> objects() const;

    // Runs OnEnable (queueing Start) or OnDisable for a behaviour switched on an active object.
    void set_component_enabled(Component& component, bool enabled);

    // Routine bookkeeping for the scheduler.
    void register_routine(std::shared_ptr<detail::RoutineState> state);
    // The frame a wait starts in; between steps that is the frame just finished, so that a next-frame
    // wait set there resumes in the very next step.
    long long current_frame() const { return in_frame_ ? clock_.frame_count : clock_.frame_count - 1; }

  private:
    friend class GameObject;
    // Enabled components on active objects that have a phase, in the order a frame walks them: object
    // creation order, then component order.
    using ComponentKey = std::pair<std::uint64_t, std::uint64_t>;
    using ComponentList = std::map<ComponentKey, Component*>;
    static ComponentKey key_of(const Component& component);
    void track_enabled(Component& component, bool enabled);
    void run_phase(const ComponentList& list, void (Component::*call)(), std::string_view phase);

    void run_pending_starts();
    template <class Fn>
    void for_each_component_on_active_objects(Fn&& fn);
    void resume_routines();
    void resume_end_of_frame_routines();
    void run_deferred_destroys();
    void destroy_now(Object& object);
    void destroy_object_tree(GameObject& object);
    void disable_object_tree(GameObject& object);
    void destroy_disabled_tree(GameObject& object);
    void destroy_component(Component& component);
    void broadcast(const std::function<void(Component&)>& call);
    void shutdown();

    PlayerOptions options_;
    Player* previous_ = nullptr;
    ApplicationStorage storage_;
    ApplicationSettings settings_;
    ProfilerMarkers profiler_;
    FrameClock clock_;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::map<std::uint64_t, std::shared_ptr<GameObject>> objects_;  // by creation order
    std::uint64_t last_object_order_ = 0;
    std::uint64_t last_component_order_ = 0;
    ComponentList updating_;
    ComponentList late_updating_;
    ComponentList cameras_;
    Event<> early_frame_;
    std::vector<std::weak_ptr<Component>> pending_starts_;
    std::vector<std::weak_ptr<Object>> pending_destroys_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::chrono::milliseconds slept_{0};
    bool quit_requested_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool shut_down_ = false;
    bool in_frame_ = false;

    friend class Component;
    void queue_start(Component& component);
};

// Scene lookups by type, in creation order.
template <class T>
T* find_object_of_type(bool include_inactive = false) {
    for (GameObject* o : Player::current().objects()) {
        if (!include_inactive && !o->active_in_hierarchy()) {
            continue;
        }
        if (T* found = o->get_component<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> find_objects_of_type(bool include_inactive = false) {
    std::vector<T*> out;
    for (GameObject* o : Player::current().objects()) {
        if (!include_inactive && !o->active_in_hierarchy()) {
            continue;
        }
        for (T* c : o->get_components<T>()) {
            out.push_back(c);
        }
    }
    return out;
}

inline void destroy(Object& object) {
    Player::current().destroy(object);
}
inline void destroy_immediate(Object& object) {
    Player::current().destroy_immediate(object);
}

}  // namespace engine
