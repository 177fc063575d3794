#include "frontend/dialogs/toast_spawner.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/math.h"
#include "platform/engine/player.h"
#include "platform/engine/time.h"
#include "platform/ui/text_label.h"

namespace tevrin {

namespace {
constexpr float kDropDistance = 0.1f;
constexpr float kMinHorizontalOffsetSquared = 1e-4f;
}  // namespace

void ToastSpawner::Awake() {
    set_enabled(false);  // switched on from outside, while the alignment page shows
}

void ToastSpawner::ShowToast(const std::string& message, float duration, float delayToNextOne) {
    if (!_toastTemplate || !is_active_and_enabled()) {
        return;
    }
    if (delayToNextOne > 0.0f && _isShowing) {
        start_coroutine(DelayedRequest(Request(message, duration), delayToNextOne));
        return;
    }
    _queue.push(Request(message, duration));
    ProcessNext();
}

engine::Routine ToastSpawner::DelayedRequest(Request request, float delay) {
    co_await engine::Seconds{delay};
    _queue.push(std::move(request));
    ProcessNext();
}

void ToastSpawner::ProcessNext() {
    if (_queue.empty()) {
        return;
    }
    Request next = std::move(_queue.front());
    _queue.pop();
    start_coroutine(ShowRoutine(std::move(next.Message), next.Duration));
}

engine::Routine ToastSpawner::ShowRoutine(std::string message, float duration) {
    _isShowing = true;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        _isShowing = false;  // the request is dropped
        co_return;
    }
    const engine::Vector3 forward = camera->transform().forward();  // unflattened: along the line of sight
    engine::GameObject& toast = _toastTemplate.instantiate();
    toast.transform().set_position(camera->transform().position() + forward * _spawnDistance);
    toast.transform().set_rotation(engine::look_rotation(forward));
    _activeToast = &toast;
    _liveToasts.emplace_back(&toast);
    if (auto* text = toast.get_component_in_children<ui::TextLabel>(true)) {
        text->set_text(message);
    }

    const engine::Ref<engine::GameObject> shown(&toast);
    co_await AnimateToast(shown, duration);

    // The first toast to end clears the active one, even when a later toast is still up.
    _activeToast.reset();
    std::erase_if(_liveToasts, [&](const auto& live) { return !live || live == shown; });
    if (shown) {
        engine::destroy(*shown);
    }
    _isShowing = false;
    ProcessNext();
}

engine::Routine ToastSpawner::AnimateToast(engine::Ref<engine::GameObject> toast, float duration) {
    engine::Camera* camera = engine::Camera::main();
    const engine::Ref<engine::Camera> camera_ref(camera);
    const engine::Vector3 start = toast->transform().position();
    const engine::Vector3 end = start - engine::kUp * kDropDistance;
    float elapsed = 0.0f;
    while (elapsed < duration && toast) {
        elapsed += engine::Time::delta_time();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        toast->transform().set_position(start + (end - start) * t);
        if (camera_ref) {
            engine::Vector3 offset = camera_ref->transform().position() - toast->transform().position();
            offset.y = 0.0f;
            if (glm::dot(offset, offset) > kMinHorizontalOffsetSquared) {
                // Forward points horizontally away from the camera.
                toast->transform().set_rotation(engine::look_rotation(-glm::normalize(offset), engine::kUp));
            }
        }
        co_await engine::NextFrame{};
    }
}

void ToastSpawner::OnDisable() {
    stop_all_coroutines();  // pending delayed requests included
    _isShowing = false;
    _queue = {};
    // Every toast still up goes, not only the active one: its routine has just been stopped and could
    // no longer take it down.
    for (const auto& live : _liveToasts) {
        if (engine::GameObject* toast = live.get()) {
            engine::destroy(*toast);
        }
    }
    _liveToasts.clear();
    _activeToast.reset();
}

}  // namespace tevrin
