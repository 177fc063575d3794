/*
 * Turns session parameters into text arguments and starts the host activity with them.
 * SetInitializationData stores the parameters and installs the signaling object, StartConnection
 * fills in the target and sets the ready flag, and the StartNativeActivity routine waits frame by
 * frame for that flag before it makes the call. The address and port go two ways: as activity
 * arguments, and through AndroidSignalingHandler to the signaling object's Start.
 */
#include "runtime/client/core/tevrin_android_client.h"

#include <stdexcept>

#include "platform/engine/log.h"
#include "runtime/client/core/android_signaling_handler.h"

namespace tevrin {

const char* ColorFormatText(ColorSpaceSetting colorspace) {
    return colorspace == ColorSpaceSetting::Gamma ? "GL_SRGB8_ALPHA8" : "GL_RGBA8";
}

const char* CodecText(CodecSettings codec) {
    // Without a default label a compiler can warn when a new codec is not handled here.
    switch (codec) {
        case CodecSettings::H264:
            return "VexoCodecType_H264";
        case CodecSettings::H265:
            return "VexoCodecType_H265";
        case CodecSettings::AV1:
            return "VexoCodecType_AV1";
        case CodecSettings::AV1_10Bit:
            return "VexoCodecType_AV1_10Bit";
        case CodecSettings::H265_10Bit:
            return "VexoCodecType_H265_10Bit";
        case CodecSettings::Auto:
            break;
    }
    // Auto, and any number the saved settings may hold outside the known codecs.
    return "VexoCodecType_AUTO";
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

TevrinAndroidClient::TevrinAndroidClient()
    : _playerClass(host::kPlayerClass),
      _activity(_playerClass.get_static_object(host::kCurrentActivityField)) {
    // Default parameters keep the optional filled, since NativeActivityArguments dereferences it
    // without a check.
    _parameters.emplace(3600, CodecSettings::Auto, false, nullptr, "", ColorSpaceSetting::Gamma,
                        std::vector<float>{}, "", "", false, nullptr);
}

void TevrinAndroidClient::SetInitializationData(const TevrinClientParameters& parameters) {
    TevrinClientBase::SetInitializationData(parameters);
    _colorspacePreference = ColorFormatText(parameters.Colorspace);
    _isPassthroughEnabled = BoolText(parameters.PassthroughEnabled);
    _isLoggingEnabled = BoolText(parameters.LoggingEnabled);
    _codecPerference = CodecText(parameters.PreferredCodec);
    // Registering the callbacks throws when the library is missing; the parameters and texts are
    // already replaced by then.
    AndroidSignalingHandler::InitSignalingImplementation(parameters.CustomSignalingImplementation);
}

void TevrinAndroidClient::StartConnection(std::string_view ipAddress, std::uint32_t port,
                                          std::uint32_t timeout) {
    AndroidSignalingHandler::Address.set(std::string(ipAddress));
    AndroidSignalingHandler::Port.set(port);
    _connectionTimeout = std::to_string(timeout);
    _ipAddress = std::string(ipAddress);
    _port = std::to_string(port);
    HasConnectionFailed = false;
    // Set last, once the values the waiting routine needs are in place.
    _isReadyToConnect = true;
}

host::JavaArguments TevrinAndroidClient::NativeActivityArguments() const {
    const IceServerListWrapper iceServers(_parameters->IceServers);
    // The activity takes these by position, so the order must not change; numbers go as decimal
    // text, port 8080 as "8080".
    return {_ipAddress,
            _port,
            _colorspacePreference,
            _isPassthroughEnabled,
            _connectionTimeout,
            _isLoggingEnabled,
            _parameters->AnchorPose,
            _parameters->DeviceName,
            std::to_string(_parameters->Bandwidth),
            _codecPerference,
            iceServers.ToJson()};
}

engine::Routine TevrinAndroidClient::StartNativeActivity(
    std::function<void(const std::exception&)> onHostActivityFailed) {
    engine::Log::info("[TevrinAndroidClient]: StartNativeActivity ");
    while (!_isReadyToConnect) {
        co_await engine::EndOfFrame{};
    }
    // Cleared before the call, so one StartConnection allows one attempt: after a failure a new
    // routine waits until StartConnection is called again.
    _isReadyToConnect = false;
    try {
        const host::JavaArguments arguments = NativeActivityArguments();
        // A null activity throws inside the try block, so it reaches the callback just like a
        // failed call.
        if (!_activity) {
            throw std::runtime_error("No host activity: the player class's currentActivity is null");
        }
        _activity->call(kStartNativeActivity, arguments);
    } catch (const std::exception& error) {
        if (!onHostActivityFailed) {
            throw;
        }
        onHostActivityFailed(error);
        co_return;
    }
    engine::Log::info("[TevrinAndroidClient]: call native activity ");
}

}  // namespace tevrin
