/*
 * Turns each pointer's aim and press state into calls on interactables, and keeps one selected
 * object. Update() does nothing unless this system is the current one; it passes the active
 * pointers of its own player to process(), which casts, compares the new chain of interactables
 * with the pointer's previous one, then handles the change in its press. What a pointer hovers and
 * holds is stored on the pointer, while hovers_ and selects_ on the interactable count pointers,
 * so an increment in process() must be matched by one decrement there or in cancel().
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"
#include "platform/ui/interactable.h"
#include "platform/ui/pointer.h"

namespace ui {

namespace {

// Newest last; the newest that still exists is the current one.
std::vector<EventSystem*> g_systems;

bool contains(const std::vector<engine::Ref<Interactable>>& list, const Interactable* item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == item; });
}

// The interactables that hear about a hit: those on the object struck and on its parents, nearest first.
std::vector<engine::Ref<Interactable>> interactables_under(const engine::GameObject* struck) {
    std::vector<engine::Ref<Interactable>> chain;
    // A null object gives an empty chain. Disabled interactables are left out, so a parent's can
    // become the nearest.
    for (const engine::GameObject* o = struck; o != nullptr; o = o->parent()) {
        for (Interactable* interactable : o->get_components<Interactable>()) {
            if (interactable->is_active_and_enabled()) {
                chain.emplace_back(interactable);
            }
        }
    }
    return chain;
}

}  // namespace

EventSystem::~EventSystem() {
    std::erase(g_systems, this);
}

EventSystem* EventSystem::current() {
    return g_systems.empty() ? nullptr : g_systems.back();
}

void EventSystem::Awake() {
    // Erasing first keeps a single entry per system and moves this one to the newest place.
    std::erase(g_systems, this);
    g_systems.push_back(this);
}

void EventSystem::OnDestroy() {
    std::erase(g_systems, this);
}

void EventSystem::Update() {
    if (current() != this) {
        return;
    }
    for (Pointer* pointer : Pointer::enabled()) {
        if (&pointer->game_object().player() == &game_object().player() && pointer->is_active_and_enabled()) {
            process(*pointer);
        }
    }
}

void EventSystem::set_selected_game_object(engine::GameObject* object) {
    TEVRIN_ASSERT_MAIN_THREAD();
    engine::GameObject* old = selected_.get();
    if (old == object) {
        return;
    }
    selected_ = object;
    if (old != nullptr) {
        for (Interactable* interactable : old->get_components<Interactable>()) {
            interactable->on_deselected();
        }
    }
    // The selection was stored before the old object heard of it, so an on_deselected handler may
    // already have selected something else; then this object must not be told that it is selected.
    if (object != nullptr && selected_.get() == object) {
        for (Interactable* interactable : object->get_components<Interactable>()) {
            interactable->on_selected();
        }
    }
}

void EventSystem::cancel(Pointer& pointer) {
    // Objects on their way out hear nothing more, but the counts still drop.
    const auto can_hear = [](const Interactable& i) {
        return i.is_active_and_enabled() && !i.destroy_pending();
    };
    const PointerEvent event{&pointer, pointer.aim().value_or(engine::Ray{}), std::nullopt};
    // The list is emptied before any handler runs, so a nested cancel() cannot lower the same
    // counts twice.
    for (const auto& ref : std::exchange(pointer.hovered_, {})) {
        if (Interactable* left = ref.get()) {
            --left->hovers_;
            if (can_hear(*left)) {
                left->on_hover_exited(event);
            }
        }
    }
    if (Interactable* held = pointer.pressed_target_.get()) {
        pointer.pressed_target_.reset();
        --held->selects_;
        if (can_hear(*held)) {
            held->on_released(event, false);
        }
    }
    pointer.pressed_target_.reset();
    pointer.was_pressed_ = false;
    pointer.on_hits({});
}

void EventSystem::process(Pointer& pointer) {
    TEVRIN_ASSERT_MAIN_THREAD();
    const std::optional<engine::Ray> aim = pointer.aim();
    std::vector<engine::RaycastHit> hits;
    if (aim) {
        hits = raycast_pointer(*aim, pointer.max_distance, pointer.raycast_mask);
    }
    pointer.on_hits(hits);

    PointerEvent event{&pointer, aim.value_or(engine::Ray{}), std::nullopt};
    std::vector<engine::Ref<Interactable>> chain;
    if (!hits.empty()) {
        // Only the nearest hit counts: an object without interactables on itself or its parents
        // still blocks what lies behind it.
        event.hit = hits.front();
        chain = interactables_under(hits.front().game_object.get());
    }

    // Leaving is told innermost first, entering outermost first, like closing and opening brackets.
    const auto before = std::exchange(pointer.hovered_, chain);
    // Moving from button A to button B on one panel P changes the chain from A, P to B, P: A is
    // exited, B is entered, and P hears nothing because it is in both.
    for (const auto& old : before) {
        if (Interactable* left = old.get(); left != nullptr && !contains(chain, left)) {
            --left->hovers_;
            left->on_hover_exited(event);
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Interactable* entered = it->get(); entered != nullptr && !contains(before, entered)) {
            ++entered->hovers_;
            entered->on_hover_entered(event);
        }
    }

    // A hold makes the pointer count as not pressed, so a press under way takes the release branch
    // below. The masked value is also what was_pressed_ keeps, so a button still down when the
    // hold ends starts a new press.
    const bool holding = presses_held_.has_value();
    const bool pressed = pointer.pressed_ && !holding;
    const bool was_pressed = std::exchange(pointer.was_pressed_, pressed);
    Interactable* nearest = chain.empty() ? nullptr : chain.front().get();
    if (pressed && !was_pressed) {
        // A press on nothing clears the selection, as a click beside a text field ends its editing.
        if (nearest == nullptr) {
            set_selected_game_object(nullptr);
        } else if (nearest->takes_selection()) {
            set_selected_game_object(&nearest->game_object());
        }
        // Checked again because the hover and selection handlers above may have disabled it.
        if (nearest != nullptr && nearest->is_active_and_enabled()) {
            pointer.pressed_target_ = nearest;
            ++nearest->selects_;
            nearest->on_pressed(event);
        }
    } else if (pressed) {
        // Drags go to the interactable that took the press, even when the ray has moved off it.
        if (Interactable* held = pointer.pressed_target_.get()) {
            held->on_dragged(event);
        }
    } else if (was_pressed) {
        if (Interactable* held = pointer.pressed_target_.get()) {
            // The target is cleared and the count lowered before the hook runs, so is_selected()
            // inside it tells whether another pointer still presses; PressableButton relies on
            // this.
            pointer.pressed_target_.reset();
            --held->selects_;
            held->on_released(event, !holding && held == nearest);
        }
        pointer.pressed_target_.reset();
    }
}

}  // namespace ui
