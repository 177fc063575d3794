// The one settings record of the application: stored as JSON, published field by field under key paths.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/settings/bandwidth_settings.h"
#include "frontend/settings/client_enum_descriptions.h"
#include "frontend/settings/resolution_settings.h"
#include "platform/binding/field_table.h"
#include "runtime/client/core/codec_settings.h"

namespace tevrin {

// The connection time-outs a session can connect within: 0 s ends every attempt before a server answers.
inline constexpr std::uint32_t kShortestUsableConnectionTimeout = 1;
constexpr bool IsUsableConnectionTimeout(std::uint64_t seconds) {
    return seconds >= kShortestUsableConnectionTimeout;
}

class SettingsHolder {
  public:
    // Every field but the device name, which is the device's system name.
    SettingsHolder(std::uint32_t defaultPort, std::uint32_t connectionTimeout, bool receiveDepthData,
                   bool enableLogging, BandwidthSettings serverBandwidth, bool nearInteractionModeEnabled,
                   ColorSpaceSetting colorSpaceOfClient, ResolutionSettings resolution,
                   bool enablePassthrough, std::uint32_t serverBandwidthKbps, CodecSettings codecPreference,
                   std::string lastConnectedIP);

    // The thirteen fields in declaration order: key-path reads and writes, the stored JSON and the order
    // in which the store publishes them.
    static const binding::FieldTable<SettingsHolder>& Fields();

    std::string DeviceName;
    bool NearInteractionModeEnabled = false;
    std::uint32_t DefaultPort = 9999;
    std::uint32_t ConnectionTimeout = 15;
    BandwidthSettings ServerBandwidth = BandwidthSettings::Medium;
    bool EnableLogging = false;
    std::uint32_t ServerBandwidthKbps = 36000;
    CodecSettings CodecPreference = CodecSettings::Auto;
    bool ReceiveDepthData = false;
    std::string LastConnectedIP;  // address, a colon and the port
    ColorSpaceSetting ColorSpaceOfClient = ColorSpaceSetting::Gamma;
    ResolutionSettings Resolution = ResolutionSettings::Medium;
    bool EnablePassthrough = false;
};

}  // namespace tevrin
