/*
 * Owns the scene's objects and drives them frame by frame. Each step drains posted work, starts
 * new components, runs the update phases and coroutines, carries out deferred destroys and then
 * advances the clock. Enabling a component enters it in the ordered phase lists that the step
 * walks, and disabling takes it out, so every destroy path disables first. Callbacks may change
 * the scene while it is being walked, which is why the loops copy their containers or look their
 * place up again.
 */
#include "platform/engine/player.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/component_call.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"

namespace engine {
namespace {
Player* current_player = nullptr;

// Called from the constructor's initialiser list, so a throw here leaves current_player and the
// main thread id untouched.
std::filesystem::path data_dir_of(const PlayerOptions& options) {
    if (!options.data_dir.empty()) {
        return options.data_dir;
    }
    auto found = Application::default_data_path();
    if (found.empty()) {
        throw std::runtime_error(
            "No data directory: HOME is not set and XDG_DATA_HOME is not an absolute path");
    }
    return found;
}
}  // namespace

Player::Player(PlayerOptions options)
    : options_(std::move(options)),
      storage_(data_dir_of(options_), options_.packaged_dir),
      settings_(options_.device_name.empty() ? Application::host_name() : options_.device_name) {
    // Players nest: the one that was current is remembered, and the destructor puts it back.
    previous_ = current_player;
    current_player = this;
    set_main_thread();
    clock_.mode = options_.clock;
    if (options_.frame_rate > 0.0f) {
        // A rate of 50 gives a delta of 0.02 seconds; a rate of zero or less keeps the clock's own
        // value.
        clock_.fixed_delta = 1.0f / options_.frame_rate;
    }
    if (clock_.mode == FrameClock::Mode::FixedDelta) {
        // The clock advances only at the end of a step, so the first frame needs its delta set
        // here.
        clock_.delta_time = clock_.unscaled_delta_time = clock_.fixed_delta;
    }
    queue_->set_message_sink([this](const std::string& object, const std::string& operation,
                                    const std::string& text) { deliver_message(object, operation, text); });
}

Player::~Player() {
    // Runs while this player is still current, so OnDisable and OnDestroy can reach it through
    // current().
    shutdown();
    // The sink captures this player. A message drained after this finds an empty sink and is
    // dropped.
    queue_->set_message_sink(nullptr);
    if (current_player == this) {
        current_player = previous_;
    }
}

Player& Player::current() {
    if (current_player == nullptr) {
        throw std::logic_error("no engine player is running");
    }
    return *current_player;
}

Player* Player::current_or_null() {
    return current_player;
}

GameObject& Player::create_object(std::string name, GameObject* parent, bool active) {
    TEVRIN_ASSERT_MAIN_THREAD();
    std::shared_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    object->active_self_ = active;
    // Orders only grow and are not reused, so walks over objects_ go in creation order.
    object->order_ = ++last_object_order_;
    objects_.emplace(object->order_, object);
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->children_.push_back(object.get());
    }
    return *object;
}

// Only marks and queues the object; run_deferred_destroys does the work later in the step. The
// flag keeps a second request from queueing it again, and the weak pointer does not prolong its
// life.
void Player::destroy(Object& object) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (object.destroyed_ || object.destroy_pending_) {
        return;
    }
    object.destroy_pending_ = true;
    pending_destroys_.push_back(object.weak_from_this());
}

void Player::destroy_immediate(Object& object) {
    TEVRIN_ASSERT_MAIN_THREAD();
    // An object already queued by destroy may still be destroyed here; the deferred pass then
    // skips it.
    if (!object.destroyed_) {
        destroy_now(object);
    }
}

void Player::destroy_now(Object& object) {
    if (auto* game_object = dynamic_cast<GameObject*>(&object)) {
        destroy_object_tree(*game_object);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        destroy_component(*component);
    }
}

void Player::destroy_object_tree(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // The whole tree is disabled before any of it goes, so an OnDisable still finds the objects below it.
    disable_object_tree(object);
    destroy_disabled_tree(object);
}

void Player::disable_object_tree(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // Holds the object while its callbacks run, since one of them may drop the last other
    // reference.
    auto keep = object.shared_from_this();
    // A copy, because an OnDisable may add or remove components on this object.
    const auto components = object.components_;
    for (const auto& c : components) {
        if (c->enable_called_) {
            set_component_enabled(*c, false);
        }
    }
    // Held, as an OnDisable may destroy a sibling at once.
    for (const auto& child : object.children_held()) {
        disable_object_tree(*child);
    }
}

// Expects disable_object_tree to have run. Works from the leaves up: children go first, then this
// object's components, then its link to the parent and its entry in objects_.
void Player::destroy_disabled_tree(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // The erase at the end may drop the last other reference while it is still reading order_ from
    // the object.
    auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    object.destroy_pending_ = true;
    for (const auto& child : object.children_held()) {
        destroy_disabled_tree(*child);
    }
    const auto components = object.components_;
    for (const auto& c : components) {
        if (c->enable_called_) {
            set_component_enabled(*c, false);  // enabled again by an OnDisable of the tree
        }
    }
    for (const auto& c : components) {
        // OnDestroy is called only on components that were awoken, and before mark_destroyed, so
        // handles to the component still work inside it.
        if (c->awoken_ && !c->destroyed_) {
            call_component_guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
        }
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(c.get())) {
            behaviour->stop_all_coroutines();
        }
        c->mark_destroyed();
        c->owned_connections_.clear();
    }
    object.components_.clear();
    if (object.parent_ != nullptr) {
        // Unlinked before the object goes, as the parent's child list holds a raw pointer to it.
        object.parent_->detach_child(&object);
        object.parent_ = nullptr;
    }
    object.mark_destroyed();
    objects_.erase(object.order_);
}

void Player::destroy_component(Component& component) {
    if (component.destroyed_) {
        return;
    }
    // Taking the component out of its owner's list below may release the last other reference.
    auto keep = component.shared_from_this();
    component.destroy_pending_ = true;
    if (component.enable_called_) {
        // Must come before the component leaves its owner: the phase lists hold raw pointers, and
        // key_of reads owner_ to find the entries to erase.
        set_component_enabled(component, false);
    }
    if (component.awoken_) {
        call_component_guarded("OnDestroy", component, [&] { component.OnDestroy(); });
    }
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) {
        behaviour->stop_all_coroutines();
    }
    component.mark_destroyed();
    component.owned_connections_.clear();
    if (GameObject* owner = component.owner_) {
        auto& list = owner->components_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
            list.end());
    }
}

// Does nothing when the state already matches, so OnEnable and OnDisable strictly alternate. The
// flag and the phase lists change before the callback, so a component that disables itself inside
// OnEnable is handled correctly by the nested call.
void Player::set_component_enabled(Component& component, bool enabled) {
    if (enabled) {
        // Nothing comes back to life while the scene is torn down.
        if (component.enable_called_ || shut_down_) {
            return;
        }
        component.enable_called_ = true;
        track_enabled(component, true);
        call_component_guarded("OnEnable", component, [&] { component.OnEnable(); });
        // Start happens once in a component's life, so enabling it again later queues nothing.
        if (!component.started_) {
            queue_start(component);
        }
    } else {
        if (!component.enable_called_) {
            return;
        }
        component.enable_called_ = false;
        track_enabled(component, false);
        call_component_guarded("OnDisable", component, [&] { component.OnDisable(); });
    }
}

void Player::queue_start(Component& component) {
    if (!component.start_queued_) {
        component.start_queued_ = true;
        pending_starts_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
}

void Player::run_pending_starts() {
    // Moved out first: a component enabled by a Start lands in the fresh list and starts at the
    // next call, one frame later.
    auto pending = std::move(pending_starts_);
    pending_starts_.clear();
    for (const auto& weak : pending) {
        auto component = weak.lock();
        if (!component) {
            continue;
        }
        // Cleared before the checks, so a component skipped as inactive can be queued again.
        component->start_queued_ = false;
        if (component->started_ || component->destroyed_) {
            continue;
        }
        if (!component->is_active_and_enabled()) {
            continue;  // queued again when it is enabled
        }
        // Set before the call, so disabling and enabling the component inside its own Start does
        // not queue another.
        component->started_ = true;
        call_component_guarded("Start", *component, [&] { component->Start(); });
    }
}

Player::ComponentKey Player::key_of(const Component& component) {
    // Needs a non-null owner_. Both numbers must stay the same while the component is enabled, or
    // track_enabled could not find its entries again.
    return {component.owner_->order_, component.order_};
}

void Player::track_enabled(Component& component, bool enabled) {
    const ComponentKey key = key_of(component);
    const std::pair<unsigned, ComponentList*> lists[] = {{detail::kUpdatePhase, &updating_},
                                                         {detail::kLateUpdatePhase, &late_updating_},
                                                         {detail::kCameraPhase, &cameras_}};
    for (const auto& [phase, list] : lists) {
        // phases_ is a bit set, so one component may sit in several lists, and a component without
        // a phase's bit costs that phase nothing.
        if ((component.phases_ & phase) == 0) {
            continue;
        }
        if (enabled) {
            list->emplace(key, &component);
        } else {
            list->erase(key);
        }
    }
}

void Player::run_phase(const ComponentList& list, void (Component::*call)(), std::string_view phase) {
    // Looked up again after each call, so components may be enabled, disabled, created and destroyed
    // by the ones called before them.
    for (auto it = list.begin(); it != list.end();) {
        const ComponentKey key = it->first;
        Component& c = *it->second;
        // A component enabled during this walk may be in the list already, but is passed over
        // until its Start has run.
        if (c.started_ && c.is_enabled() && !c.destroyed_ && c.owner_->active_in_hierarchy()) {
            const auto keep = c.shared_from_this();
            call_component_guarded(phase, c, [&] { (c.*call)(); });
        }
        // The call may have erased the entry behind the iterator; the key is a copy, and the next
        // larger key is found even when its own entry is gone.
        it = list.upper_bound(key);
    }
}

// Returns the first match in list order when several enabled cameras carry the tag. The cast
// relies on only cameras having the kCameraPhase bit.
Camera* Player::main_camera() const {
    for (const auto& [key, component] : cameras_) {
        auto* camera = static_cast<Camera*>(component);
        if (camera->enabled() && !camera->destroy_pending() && camera->game_object().active_in_hierarchy() &&
            camera->game_object().tag() == Camera::kMainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

// The copied map shares ownership, so objects destroyed on the way stay valid to test. Objects
// created on the way are not visited.
template <class Fn>
void Player::for_each_component_on_active_objects(Fn&& fn) {
    // Snapshots, so that components may create and destroy objects while they are called.
    const auto objects = objects_;
    for (const auto& [order, object] : objects) {
        if (object->destroyed_ || !object->active_in_hierarchy()) {
            continue;
        }
        const auto components = object->components_;
        for (const auto& c : components) {
            // Tested again for each component, as the one before may have deactivated the object.
            if (!c->destroyed_ && object->active_in_hierarchy()) {
                call_component_guarded("An application message", *c, [&] { fn(*c); });
            }
        }
    }
}

void Player::register_routine(std::shared_ptr<detail::RoutineState> state) {
    routines_.push_back(std::move(state));
}

void Player::resume_routines() {
    using detail::WaitKind;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->done; }),
                    routines_.end());
    // A copy, because a resumed routine may register new ones and so reallocate routines_.
    const auto routines = routines_;
    const long long frame = clock_.frame_count;
    for (const auto& state : routines) {
        // A routine with wait_frame 10 is passed over in frame 10 and considered from frame 11 on.
        if (state->done || state->wait_frame >= frame) {
            continue;
        }
        bool ready = false;
        switch (state->wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledTime:
                // The slack absorbs rounding in summed deltas: ten steps of 0.1 add up to
                // 0.9999999999999999, which should still end a wait until 1.
                ready = clock_.time + 1e-9 >= state->wake_time;
                break;
            case WaitKind::UnscaledTime:
                ready = clock_.realtime_since_startup() + 1e-9 >= state->wake_time;
                break;
            case WaitKind::Condition:
                ready = state->condition && state->condition();
                break;
            // End-of-frame waits are left to resume_end_of_frame_routines.
            default:
                break;
        }
        // Asked again because the condition itself may have stopped the routine.
        if (ready && !state->done) {
            detail::resume(state);
        }
    }
}

// Gathers the waiting routines first, so one that waits for the end of frame again after resuming
// is not resumed twice in a frame.
void Player::resume_end_of_frame_routines() {
    std::vector<std::shared_ptr<detail::RoutineState>> waiting;
    for (const auto& state : routines_) {
        if (!state->done && state->wait == detail::WaitKind::EndOfFrame) {
            waiting.push_back(state);
        }
    }
    for (const auto& state : waiting) {
        // A routine resumed earlier in this loop may have stopped this one.
        if (!state->done && state->wait == detail::WaitKind::EndOfFrame) {
            detail::resume(state);
        }
    }
}

void Player::run_deferred_destroys() {
    // Repeats until nothing is queued, so what an OnDestroy asks to destroy goes in the same
    // frame.
    while (!pending_destroys_.empty()) {
        auto pending = std::move(pending_destroys_);
        pending_destroys_.clear();
        for (const auto& weak : pending) {
            if (auto object = weak.lock(); object && !object->destroyed_) {
                destroy_now(*object);
            }
        }
    }
}

// The order matters: a component started here also gets its first Update in this frame, destroys
// wait until both update phases are over, and end-of-frame routines see the scene without the
// destroyed objects. The clock moves last, so the whole frame shares one frame count.
void Player::step() {
    TEVRIN_ASSERT_MAIN_THREAD();
    in_frame_ = true;
    queue_->drain();
    early_frame_.invoke();
    run_pending_starts();
    run_phase(updating_, &Component::Update, "Update");
    resume_routines();
    run_phase(late_updating_, &Component::LateUpdate, "LateUpdate");
    run_deferred_destroys();
    resume_end_of_frame_routines();
    in_frame_ = false;
    clock_.advance();
}

void Player::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

// Tests before each step and once after the last: with max_frames 3 there are at most three steps
// and four tests, and with 0 just one test.
bool Player::step_until(const std::function<bool()>& condition, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (condition()) {
            return true;
        }
        step();
    }
    return condition();
}

// Runs until quit is called or keep_running returns false; an empty keep_running leaves only quit.
// The frame length is read once, so changing fixed_delta later does not alter the pace.
void Player::run(const std::function<bool()>& keep_running) {
    const auto frame = std::chrono::duration<double>(clock_.fixed_delta);
    auto next = std::chrono::steady_clock::now();
    while (!quit_requested_ && (!keep_running || keep_running())) {
        step();
        // Counted from the previous deadline and not from now, so late wake-ups do not add up. At
        // 20 ms a frame, 5 ms of work leaves a sleep of about 15 ms.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        const auto now = std::chrono::steady_clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            next = now;  // a slow frame does not make the following ones rush
        }
    }
}

void Player::broadcast(const std::function<void(Component&)>& call) {
    for_each_component_on_active_objects([&](Component& c) {
        // Components that have not been awoken hear no application messages.
        if (c.awoken_) {
            call(c);
        }
    });
}

void Player::quit() {
    if (quit_requested_) {
        return;
    }
    // Set before the broadcast, so a quit from within OnApplicationQuit returns at once. Nothing
    // is destroyed here; that is left to shutdown.
    quit_requested_ = true;
    broadcast([](Component& c) { c.OnApplicationQuit(); });
}

void Player::set_focus(bool focused) {
    focused_ = focused;
    broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Player::set_pause(bool paused) {
    paused_ = paused;
    broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Player::sleep(std::chrono::milliseconds duration) {
    slept_ += duration;
    if (options_.simulate_sleep) {
        // Simulated sleep shifts the real-time clock instead of blocking: 500 ms adds 0.5 seconds
        // to the offset.
        clock_.realtime_offset += std::chrono::duration<double>(duration).count();
    } else {
        std::this_thread::sleep_for(duration);
    }
}

// A linear search; among active objects with the same name the earliest created wins, and inactive
// ones are not found.
GameObject* Player::find(const std::string& name) const {
    for (const auto& [order, object] : objects_) {
        if (!object->destroyed_ && object->name() == name && object->active_in_hierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

bool Player::deliver_message(const std::string& object, const std::string& operation,
                             const std::string& text) {
    GameObject* receiver = find(object);
    bool delivered = false;
    if (receiver != nullptr) {
        const auto components = receiver->components_;
        for (const auto& c : components) {
            // Every component is offered the message, even after one has accepted it.
            if (!c->destroyed_ && c->receive_message(operation, text)) {
                delivered = true;
            }
        }
    }
    if (!delivered) {
        Log::warning("Message " + operation + " to " + object + " has no receiver");
    }
    return delivered;
}

// Includes inactive objects. The pointers are not owning and hold only until the object is
// destroyed.
std::vector<GameObject*> Player::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& [order, object] : objects_) {
        if (!object->destroyed_) {
            out.push_back(object.get());
        }
    }
    return out;
}

void Player::shutdown() {
    if (shut_down_) {
        return;
    }
    // Set first: it stops a second shutdown and makes set_component_enabled refuse to enable
    // anything from here on.
    shut_down_ = true;
    // As at quit: every active component is disabled before anything is destroyed, so that an OnDisable
    // may still use any object of the scene.
    for (const auto& [order, object] : std::map(objects_)) {
        if (object->parent_ == nullptr) {
            disable_object_tree(*object);
        }
    }
    // Walks a copy, since destroy_disabled_tree erases from objects_. Only roots are visited, as
    // each takes its children with it.
    for (const auto& [order, object] : std::map(objects_)) {
        if (object->parent_ == nullptr) {
            destroy_disabled_tree(*object);
        }
    }
    // Releases objects that callbacks created during the teardown, and then the lists that may
    // still point at their components.
    objects_.clear();
    updating_.clear();
    late_updating_.clear();
    cameras_.clear();
    routines_.clear();
}

}  // namespace engine
