// The C entry points. Nothing may throw across them: every body catches and answers "not done".
#include <cstring>
#include <string>

#include "player_session.h"
#include "transcript.h"
#include "vexo_client.h"

namespace {

template <class Body, class Fallback>
auto guarded(Body body, Fallback fallback) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

const void* as_pointer(auto function) {
    return reinterpret_cast<const void*>(function);
}

// Stores a callback; the registration answers whether one is now set.
template <class Callback>
int32_t register_callback(std::atomic<Callback>& slot, Callback callback) {
    slot.store(callback);
    return callback != nullptr ? 1 : 0;
}

}  // namespace

extern "C" {

VEXO_API int32_t SetOnSdpCallBack(VexoOnSdpCallback callback, const char* sdp) {
    return guarded(
        [&] {
            vexo::transcribe("call", "SetOnSdpCallBack",
                             {vexo::TranscriptValue::function(as_pointer(callback)), sdp});
            return register_callback(vexo::callbacks().on_sdp, callback);
        },
        0);
}

VEXO_API int32_t SetOnIceCandidateCallBack(VexoOnIceCandidateCallback callback, const char* sdp_mid,
                                           int32_t mline_index, const char* candidate) {
    return guarded(
        [&] {
            vexo::transcribe(
                "call", "SetOnIceCandidateCallBack",
                {vexo::TranscriptValue::function(as_pointer(callback)), sdp_mid, mline_index, candidate});
            return register_callback(vexo::callbacks().on_candidate, callback);
        },
        0);
}

VEXO_API int32_t SetShouldStartSignalingFP(VexoShouldStartSignalingCallback callback) {
    return guarded(
        [&] {
            vexo::transcribe("call", "SetShouldStartSignalingFP",
                             {vexo::TranscriptValue::function(as_pointer(callback))});
            return register_callback(vexo::callbacks().start, callback);
        },
        0);
}

VEXO_API int32_t SetStopSignalingFP(VexoStopSignalingCallback callback) {
    return guarded(
        [&] {
            vexo::transcribe("call", "SetStopSignalingFP",
                             {vexo::TranscriptValue::function(as_pointer(callback))});
            return register_callback(vexo::callbacks().stop, callback);
        },
        0);
}

VEXO_API void CallCreateAnswerSdp(const char* sdp) {
    guarded(
        [&] {
            vexo::transcribe("call", "CallCreateAnswerSdp", {sdp});
            if (sdp != nullptr) {
                vexo::PlayerSession::instance().offer_received(sdp);
            }
            return 0;
        },
        0);
}

VEXO_API void CallAddIceCandidate(const char* mid, int32_t mline, const char* candidate) {
    guarded(
        [&] {
            vexo::transcribe("call", "CallAddIceCandidate", {mid, mline, candidate});
            if (candidate != nullptr) {
                vexo::PlayerSession::instance().candidate_received(
                    {mid == nullptr ? "" : mid, mline, candidate});
            }
            return 0;
        },
        0);
}

VEXO_API int32_t VexoRunPlayerSession(const VexoSessionConfig* config, char* end_text, size_t end_text_size) {
    vexo::SessionResult result{VEXO_SESSION_INVALID_ARGUMENTS,
                               "Connection failed: invalid session arguments"};
    if (config != nullptr) {
        result = guarded([&] { return vexo::PlayerSession::instance().run(*config); },
                         vexo::SessionResult{VEXO_SESSION_INVALID_ARGUMENTS,
                                             "Connection failed: the native player failed"});
    }
    if (end_text != nullptr && end_text_size > 0) {
        const std::size_t length = std::min(result.end_text.size(), end_text_size - 1);
        std::memcpy(end_text, result.end_text.data(), length);
        end_text[length] = '\0';
    }
    return result.outcome;
}

VEXO_API void VexoEndPlayerSession(void) {
    guarded(
        [] {
            vexo::PlayerSession::instance().end();
            return 0;
        },
        0);
}

}  // extern "C"
