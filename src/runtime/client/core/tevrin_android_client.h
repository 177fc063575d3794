// Starts a native session on the Android host: turns the parameters into the host activity's arguments,
// installs the session's signaling object in the native bridge, and calls the activity from a routine.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/routine.h"
#include "platform/host/java_bridge.h"
#include "runtime/client/core/tevrin_client_base.h"

namespace tevrin {

class TevrinAndroidClient final : public TevrinClientBase {
  public:
    static constexpr const char* kStartNativeActivity = "StartNativeActivity";

    // Reads the host activity from the player class's "currentActivity" (it may be null then; the
    // activity call fails later).
    TevrinAndroidClient();

    void SetInitializationData(const TevrinClientParameters& parameters) override;
    void StartConnection(std::string_view ipAddress, std::uint32_t port, std::uint32_t timeout) override;

    // Waits until the client is ready, then calls the host activity once. When the call fails and
    // onHostActivityFailed is given, it gets the error instead of the routine's caller.
    engine::Routine StartNativeActivity(std::function<void(const std::exception&)> onHostActivityFailed = {});

    // The host activity's eleven arguments for the current state: six strings, the pose, four strings.
    host::JavaArguments NativeActivityArguments() const;

  private:
    host::JavaClass _playerClass;
    std::shared_ptr<host::JavaObject> _activity;
    std::string _ipAddress;
    std::string _port;
    std::string _codecPerference = "VexoCodecType_AUTO";
    std::string _colorspacePreference = "GL_RGBA8";
    std::string _isPassthroughEnabled = "false";
    std::string _isLoggingEnabled = "false";
    std::string _connectionTimeout = "15";
    bool _isReadyToConnect = false;
};

// The host activity's text forms.
const char* ColorFormatText(ColorSpaceSetting colorspace);
const char* CodecText(CodecSettings codec);
const char* BoolText(bool value);

}  // namespace tevrin
