/*
 * Calls the native library's C functions by name through one shared library object, loaded on
 * first use. The wrappers copy their texts, look up the function with EntryPoint, and turn integer
 * answers into bool. The two receive handlers are thin adapters with the signatures of the
 * signaling object's events, and they end in the same wrappers. A mutex guards the shared pointer
 * and is released before the library function runs.
 */
#include "runtime/client/core/communication.h"

#include <memory>
#include <mutex>

#include "platform/host/native_library.h"

namespace tevrin {

namespace {

std::mutex library_mutex;
std::shared_ptr<host::NativeLibrary> library;

// A reference of the caller's own, so a UseLibrary on another thread cannot free the object mid-call.
std::shared_ptr<host::NativeLibrary> Library() {
    const std::lock_guard lock(library_mutex);
    // If loading throws, the pointer stays null and the next call tries again.
    if (!library) {
        library = std::make_shared<host::NativeLibrary>(Communication::kLibraryName);
    }
    return library;
}

// The type comes from the C header's declaration through decltype, which is not evaluated, so
// naming the function there creates no link-time dependency on the library.
template <class Function>
Function EntryPoint(const char* name) {
    return Library()->function<Function>(name);
}

}  // namespace

void Communication::UseLibrary(const std::string& name) {
    const std::lock_guard lock(library_mutex);
    // Libraries stay loaded, so the old object may go: nothing keeps its entry points but this cache.
    library = std::make_shared<host::NativeLibrary>(name);
}

bool Communication::SetOnSdpCallBack(OnSdpCallBackDelegate callback, std::string_view sdp) {
    // A string_view need not end in NUL, so the std::string copy supplies the terminator for
    // c_str().
    const std::string text(sdp);
    return EntryPoint<decltype(&::SetOnSdpCallBack)>("SetOnSdpCallBack")(callback, text.c_str()) != 0;
}

bool Communication::SetOnIceCandidateCallBack(OnIceCandidateCallBackDelegate callback,
                                              std::string_view sdpMid, std::int32_t mlineIndex,
                                              std::string_view candidate) {
    const std::string mid(sdpMid);
    const std::string line(candidate);
    return EntryPoint<decltype(&::SetOnIceCandidateCallBack)>("SetOnIceCandidateCallBack")(
               callback, mid.c_str(), mlineIndex, line.c_str()) != 0;
}

bool Communication::SetShouldStartSignalingFP(ShouldStartSignalingDelegate callback) {
    return EntryPoint<decltype(&::SetShouldStartSignalingFP)>("SetShouldStartSignalingFP")(callback) != 0;
}

bool Communication::SetStopSignalingFP(StopSignalingDelegate callback) {
    return EntryPoint<decltype(&::SetStopSignalingFP)>("SetStopSignalingFP")(callback) != 0;
}

void Communication::CallCreateAnswerSdp(std::string_view sdp) {
    const std::string text(sdp);
    EntryPoint<decltype(&::CallCreateAnswerSdp)>("CallCreateAnswerSdp")(text.c_str());
}

void Communication::CallAddIceCandidate(const std::optional<std::string>& mid, std::int32_t mline,
                                        std::string_view candidate) {
    const std::string line(candidate);
    // The mid's pointer refers to the caller's string; an empty mid passes "", which differs from
    // null.
    EntryPoint<decltype(&::CallAddIceCandidate)>("CallAddIceCandidate")(mid ? mid->c_str() : nullptr, mline,
                                                                        line.c_str());
}

void Communication::OnSdpReceived(const std::string& sdp) {
    CallCreateAnswerSdp(sdp);
}

void Communication::OnIceCandidateReceived(const std::optional<std::string>& mId, std::int32_t mLineIndex,
                                           const std::string& candidate) {
    CallAddIceCandidate(mId, mLineIndex, candidate);
}

}  // namespace tevrin
