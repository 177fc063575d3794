// Everything a native session needs from the menu side, built fresh before every session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/client/core/codec_settings.h"
#include "runtime/client/core/ice_server.h"
#include "runtime/wire/signaling_base.h"

namespace tevrin {

class TevrinClientParameters {
  public:
    // A null signaling object is replaced by a new SampleSignaling, an empty device name by the
    // device's system name, a null ICE list by a new empty one. An empty pose, anchor name or
    // resolution stands for a missing one and stays so.
    TevrinClientParameters(std::uint32_t bandwidth, CodecSettings preferredCodec, bool loggingEnabled,
                           std::shared_ptr<SignalingBase> customSignalingImplementation,
                           std::string deviceName, ColorSpaceSetting colorSpaceOfClient,
                           std::vector<float> anchorPose, std::string anchorGUID, std::string resolution,
                           bool passthroughEnabled, std::shared_ptr<IceServerList> iceServers);

    std::uint32_t Bandwidth = 3600;  // kbit/s
    CodecSettings PreferredCodec = CodecSettings::Auto;
    bool LoggingEnabled = false;
    std::shared_ptr<SignalingBase> CustomSignalingImplementation;
    std::string DeviceName;

    // Always false; nothing reads it.
    bool ReceivesDepth() const { return ReceiveDepth; }

  private:
    bool ReceiveDepth = false;

  public:
    ColorSpaceSetting Colorspace = ColorSpaceSetting::Gamma;
    // Origin position x, y, z, then rotation x, y, z, w.
    std::vector<float> AnchorPose = std::vector<float>(7, 0.0f);
    std::string AnchorGUID;
    std::string Resolution;  // "1440x1536"
    std::shared_ptr<IceServerList> IceServers = std::make_shared<IceServerList>();
    bool PassthroughEnabled = false;
};

}  // namespace tevrin
