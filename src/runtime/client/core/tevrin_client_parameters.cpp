/*
 * Gathers the settings of one session into a plain object and fills in the defaults for a missing
 * device name, signaling object or ICE list. Apart from these, values are stored as given, with no
 * range or format check.
 */
#include "runtime/client/core/tevrin_client_parameters.h"

#include "platform/engine/application.h"
#include "runtime/client/signaling/sample_signaling.h"

namespace tevrin {

TevrinClientParameters::TevrinClientParameters(std::uint32_t bandwidth, CodecSettings preferredCodec,
                                               bool loggingEnabled,
                                               std::shared_ptr<SignalingBase> customSignalingImplementation,
                                               std::string deviceName, ColorSpaceSetting colorSpaceOfClient,
                                               std::vector<float> anchorPose, std::string anchorGUID,
                                               std::string resolution, bool passthroughEnabled,
                                               std::shared_ptr<IceServerList> iceServers) {
    // These assignments replace the member initializers: a bandwidth of 0 stays 0 rather than
    // 3600, and an empty pose replaces the seven zeros.
    ReceiveDepth = false;
    Colorspace = colorSpaceOfClient;
    LoggingEnabled = loggingEnabled;
    AnchorPose = std::move(anchorPose);
    Bandwidth = bandwidth;
    PreferredCodec = preferredCodec;
    AnchorGUID = std::move(anchorGUID);
    Resolution = std::move(resolution);
    DeviceName = deviceName.empty() ? engine::Application::device_name() : std::move(deviceName);
    CustomSignalingImplementation = customSignalingImplementation ? std::move(customSignalingImplementation)
                                                                  : std::make_shared<SampleSignaling>();
    // Skipping the assignment on null keeps the empty list from the member initializer, so
    // IceServers is not null after construction.
    if (iceServers) {
        IceServers = std::move(iceServers);
    }
    PassthroughEnabled = passthroughEnabled;
}

}  // namespace tevrin
