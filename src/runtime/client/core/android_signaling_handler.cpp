/*
 * Carries calls both ways between the native library and the installed signaling object. Plain C
 * functions registered by Init convert the library's pointers and pass them to the static methods,
 * which run one operation on the object through Handle and report the outcome as 1 or 0. In the
 * other direction, the object's receive events are subscribed straight to Communication. The
 * installed object, address and port are shared through guarded statics, and an object must be
 * installed before a callback can succeed.
 */
#include "runtime/client/core/android_signaling_handler.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "runtime/client/core/communication.h"
#include "runtime/log/debug.h"

namespace tevrin {

Guarded<std::shared_ptr<SignalingBase>> AndroidSignalingHandler::AndroidSignaling;
Guarded<std::string> AndroidSignalingHandler::Address;
Guarded<std::uint32_t> AndroidSignalingHandler::Port;

namespace {

constexpr const char* kTag = "[TevrinSignalingHandler]: ";

// Objects that carry the forwarding handlers. Nothing unsubscribes them, so an object is in here for
// as long as it lives.
std::mutex subscribed_mutex;
std::vector<std::weak_ptr<SignalingBase>> subscribed;

// Records the object; false when it was already subscribed.
bool MarkSubscribed(const std::shared_ptr<SignalingBase>& signaling) {
    const std::lock_guard lock(subscribed_mutex);
    std::erase_if(subscribed, [](const auto& known) { return known.expired(); });
    // A dead entry locks to null, which cannot match since the caller rules out a null object;
    // erasing such entries keeps the list from growing with each session.
    const bool known = std::any_of(subscribed.begin(), subscribed.end(),
                                   [&](const auto& entry) { return entry.lock() == signaling; });
    if (!known) {
        subscribed.push_back(signaling);
    }
    return !known;
}

std::shared_ptr<SignalingBase> Installed() {
    auto signaling = AndroidSignalingHandler::AndroidSignaling.get();
    if (!signaling) {
        throw std::runtime_error("No signaling implementation is installed");
    }
    return signaling;
}

// Exceptions are turned into false here because they must not unwind into the library's C frames.
template <class Operation>
bool Handle(Operation operation) {
    try {
        // The temporary pointer from Installed lives until the end of this statement, so replacing
        // the installed object on another thread cannot destroy it mid-call. With none installed,
        // the throw lands in the handlers below.
        operation(*Installed());
        return true;
    } catch (const std::exception& error) {
        Debug::LogError(std::string(kTag) + error.what());
    } catch (...) {
        Debug::LogError(std::string(kTag) + "unknown error");
    }
    return false;
}

// The library's threads need no attaching to this run time; the callbacks only convert and forward.
std::optional<std::string> Text(const char* utf8) {
    return utf8 == nullptr ? std::nullopt : std::optional<std::string>(utf8);
}

extern "C" int32_t OnSdpCallBackThunk(const char* sdp) {
    return AndroidSignalingHandler::OnSdpCallBack(Text(sdp)) ? 1 : 0;
}

extern "C" int32_t OnIceCandidateCallBackThunk(const char* sdpMid, int32_t mlineIndex,
                                               const char* candidate) {
    return AndroidSignalingHandler::OnIceCandidateCallBack(Text(sdpMid), mlineIndex, Text(candidate)) ? 1 : 0;
}

extern "C" int32_t ShouldStartSignalingThunk() {
    return AndroidSignalingHandler::ShouldStartSignaling() ? 1 : 0;
}

extern "C" int32_t StopSignalingThunk() {
    return AndroidSignalingHandler::StopSignaling() ? 1 : 0;
}

}  // namespace

void AndroidSignalingHandler::InitSignalingImplementation(
    std::shared_ptr<SignalingBase> customSignalingImplementation) {
    // The object goes in before the callbacks are registered, so a callback that fires at once
    // already finds it.
    AndroidSignaling.set(std::move(customSignalingImplementation));
    Init();
    RegisterSignalingEventHandlers();
}

void AndroidSignalingHandler::Init() {
    // The library's answers to the registrations are not looked at.
    Communication::SetOnSdpCallBack(OnSdpCallBackThunk, "");
    Communication::SetOnIceCandidateCallBack(OnIceCandidateCallBackThunk, "", 0, "");
    Communication::SetShouldStartSignalingFP(ShouldStartSignalingThunk);
    Communication::SetStopSignalingFP(StopSignalingThunk);
}

void AndroidSignalingHandler::RegisterSignalingEventHandlers() {
    // The check and the subscriptions use one copy, so they concern the same object even if
    // another is installed meanwhile.
    const auto signaling = AndroidSignaling.get();
    // Subscribing an object twice would hand every SDP and candidate it receives to the library twice.
    if (!signaling || !MarkSubscribed(signaling)) {
        return;
    }
    signaling->OnSdpReceived.subscribe(&Communication::OnSdpReceived);
    signaling->OnIceReceived.subscribe(&Communication::OnIceCandidateReceived);
}

bool AndroidSignalingHandler::OnSdpCallBack(const std::optional<std::string>& sdp) {
    // An absent SDP is sent as an empty string, so the object cannot tell null from empty.
    return Handle([&](SignalingBase& signaling) { signaling.SendSdp(sdp.value_or("")); });
}

bool AndroidSignalingHandler::OnIceCandidateCallBack(const std::optional<std::string>& sdpMid,
                                                     std::int32_t mlineIndex,
                                                     const std::optional<std::string>& candidate) {
    return Handle([&](SignalingBase& signaling) {
        signaling.SendIceCandidate(sdpMid.value_or(""), mlineIndex, candidate.value_or(""));
    });
}

bool AndroidSignalingHandler::ShouldStartSignaling() {
    // Address and port are read when the library asks, not at registration, so the latest
    // StartConnection values apply.
    return Handle([](SignalingBase& signaling) { signaling.Start(Address.get(), Port.get()); });
}

bool AndroidSignalingHandler::StopSignaling() {
    return Handle([](SignalingBase& signaling) { signaling.Stop(); });
}

}  // namespace tevrin
