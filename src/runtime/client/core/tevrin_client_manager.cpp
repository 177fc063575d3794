/*
 * A session goes out through StartConnection and comes back through ReturnFromNative, which is
 * reached by two routes: the host's text message, or a failed activity start, deferred by one
 * frame. The two halves share _heldEvents, set on the way out and cleared on the way back. The
 * steps of the return mirror those of the start, so the XR runtime runs again before presses are
 * released and SwitchedFromNative is raised.
 */
#include "runtime/client/core/tevrin_client_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "runtime/client/core/tevrin_android_client.h"

namespace tevrin {

bool IsNormalEnd(std::string_view message) {
    constexpr std::string_view kDisconnected = "Disconnected";
    // "Session DISCONNECTED" matches at index 8; an empty message matches nothing and so counts as
    // a failure in NativeMessageReceived.
    const auto found = std::search(
        message.begin(), message.end(), kDisconnected.begin(), kDisconnected.end(), [](char a, char b) {
            // std::tolower is undefined for negative values, which a plain char can hold for
            // non-ASCII bytes, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    return found != message.end();
}

TevrinClientManager::TevrinClientManager()
    : _openXRManager(std::make_unique<TevrinOpenXRManager>()),
      _client(std::make_unique<TevrinAndroidClient>()),
      _resourcesPath(engine::Application::streaming_assets_path().string()) {
    // A second source of OnTevrinTerminated besides ReturnFromNative; this relay neither restarts
    // the XR runtime nor releases presses.
    own(_client->ConnectionTerminated.connect(
        [this](TevrinClientBase&, const EventArgs&) { OnTevrinTerminated.invoke(); }));
    register_message(kNativeMessageReceived,
                     [this](const std::string& message) { NativeMessageReceived(message); });
}

void TevrinClientManager::SetTevrinSettings(const TevrinClientParameters& parameters) {
    if (_client) {
        _client->SetInitializationData(parameters);
    }
}

void TevrinClientManager::StartConnection(std::string_view ipAddress, std::uint32_t port,
                                          std::uint32_t timeout) {
    SwitchingToNative.invoke();
    if (ui::EventSystem* events = ui::EventSystem::current()) {
        events->hold_presses(kSessionRunning);
        // Remembered so that the release reaches the event system that was held, even if another
        // one is current by then.
        _heldEvents = events;
    }
    _openXRManager->StopAndDeinitOpenXRRuntime(true, true);
    _client->StartConnection(ipAddress, port, timeout);
    if (auto* android = dynamic_cast<TevrinAndroidClient*>(_client.get())) {
        start_coroutine(
            android->StartNativeActivity([this](const std::exception& error) { HostActivityFailed(error); }));
    }
}

void TevrinClientManager::NativeMessageReceived(const std::string& message) {
    engine::Log::info("[TevrinClientManager]: Message received:" + message);
    ReturnFromNative(!IsNormalEnd(message));
}

void TevrinClientManager::ReturnFromNative(bool failed) {
    if (failed) {
        // Set before OnTevrinTerminated is raised, so its handlers can already read the failure
        // from the client.
        _client->HasConnectionFailed = true;
    }
    OnTevrinTerminated.invoke();
    // Gives the native player time to release the display before the runtime takes it back.
    game_object().player().sleep(std::chrono::milliseconds(1000));
    _openXRManager->InitAndStartOpenXRRuntime(true, true);
    engine::Log::info("[TevrinClientManager]:Reinitialized OpenXR!\n");
    // Null when no event system was current at the start, so there is nothing to release.
    if (ui::EventSystem* events = _heldEvents.get()) {
        events->release_presses();
    }
    _heldEvents = nullptr;
    SwitchedFromNative.invoke();
}

// No native session started, so no end text will come: without this the headset would stay with its XR
// runtime stopped and no way back to the menu.
void TevrinClientManager::HostActivityFailed(const std::exception& error) {
    engine::Log::error(std::string("[TevrinClientManager]: Unable to start the native activity: ") +
                       error.what());
    start_coroutine(ReturnAfterFailedHandOver());
}

engine::Routine TevrinClientManager::ReturnAfterFailedHandOver() {
    // Returns in the next frame, as an end text from the host would, never inside StartConnection.
    co_await engine::NextFrame{};
    ReturnFromNative(true);
}

}  // namespace tevrin
