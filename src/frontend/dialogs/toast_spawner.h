// Short messages that float in front of the user for a few seconds, while the service is switched on.
#pragma once

#include <queue>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

namespace tevrin {

class ToastSpawner : public engine::MonoBehaviour {
  public:
    struct Request {
        Request(std::string message, float duration) : Message(std::move(message)), Duration(duration) {}
        std::string Message;
        float Duration;
    };

    // Scene values.
    engine::Template _toastTemplate;
    float _spawnDistance = 0.5f;

    // Ignored without a template or while switched off. A request with a delay above 0 made while a
    // toast shows waits that long (scaled time) before it is queued; any other is shown at once.
    void ShowToast(const std::string& message, float duration, float delayToNextOne);

    bool IsShowing() const { return _isShowing; }
    engine::GameObject* ActiveToast() const { return _activeToast.get(); }
    std::size_t QueuedCount() const { return _queue.size(); }
    // Every toast that is up, the one showing and those still fading out.
    const std::vector<engine::Ref<engine::GameObject>>& LiveToasts() const { return _liveToasts; }

    void Awake() override;
    void OnDisable() override;

  private:
    void ProcessNext();
    engine::Routine DelayedRequest(Request request, float delay);
    engine::Routine ShowRoutine(std::string message, float duration);
    engine::Routine AnimateToast(engine::Ref<engine::GameObject> toast, float duration);

    std::queue<Request> _queue;
    bool _isShowing = false;
    engine::Ref<engine::GameObject> _activeToast;
    std::vector<engine::Ref<engine::GameObject>> _liveToasts;  // every toast that is up
};

}  // namespace tevrin
