/*
 * Builds the settings record and the table through which other code reaches its fields by name.
 * The constructor takes the values from its caller, except the device name, which it asks the
 * engine for. The table ties each key to a member pointer and gives two of the numbers a range, so
 * the limits sit beside the mapping and not in the constructor.
 */
#include "frontend/settings/settings_holder.h"

#include <limits>

#include "frontend/managers/ip_address_text.h"
#include "platform/engine/application.h"

namespace tevrin {

// The parameters do not follow the order of the members, and neighbours such as the port and the
// time-out share a type, so two swapped arguments still compile. The initialisers do follow the
// declaration order, which is the order in which C++ runs them.
SettingsHolder::SettingsHolder(std::uint32_t defaultPort, std::uint32_t connectionTimeout,
                               bool receiveDepthData, bool enableLogging, BandwidthSettings serverBandwidth,
                               bool nearInteractionModeEnabled, ColorSpaceSetting colorSpaceOfClient,
                               ResolutionSettings resolution, bool enablePassthrough,
                               std::uint32_t serverBandwidthKbps, CodecSettings codecPreference,
                               std::string lastConnectedIP)
    : DeviceName(engine::Application::device_name()),
      NearInteractionModeEnabled(nearInteractionModeEnabled),
      DefaultPort(defaultPort),
      ConnectionTimeout(connectionTimeout),
      ServerBandwidth(serverBandwidth),
      EnableLogging(enableLogging),
      ServerBandwidthKbps(serverBandwidthKbps),
      CodecPreference(codecPreference),
      ReceiveDepthData(receiveDepthData),
      LastConnectedIP(std::move(lastConnectedIP)),
      ColorSpaceOfClient(colorSpaceOfClient),
      Resolution(resolution),
      EnablePassthrough(enablePassthrough) {}

const binding::FieldTable<SettingsHolder>& SettingsHolder::Fields() {
    // The first call builds the table and later calls return that same object, so the reference
    // stays valid while the program runs.
    static const auto table = [] {
        binding::FieldTable<SettingsHolder> t("SettingsHolder");
        // The quoted names are the keys in the stored JSON as well as the key paths used by the
        // settings page. A renamed key no longer matches values saved under the old one.
        t.field("DeviceName", &SettingsHolder::DeviceName)
            .field("NearInteractionModeEnabled", &SettingsHolder::NearInteractionModeEnabled)
            // A port no session can use, or no time at all to connect, is as damaged as an enumeration's
            // number that names none of its values: never stored, never loaded.
            .field("DefaultPort", &SettingsHolder::DefaultPort,
                   binding::FieldRange<std::uint32_t>{kLowestUsablePort, kHighestUsablePort})
            .field("ConnectionTimeout", &SettingsHolder::ConnectionTimeout,
                   binding::FieldRange<std::uint32_t>{kShortestUsableConnectionTimeout,
                                                      std::numeric_limits<std::uint32_t>::max()})
            .field("ServerBandwidth", &SettingsHolder::ServerBandwidth)
            .field("EnableLogging", &SettingsHolder::EnableLogging)
            .field("ServerBandwidthKbps", &SettingsHolder::ServerBandwidthKbps)
            .field("CodecPreference", &SettingsHolder::CodecPreference)
            .field("ReceiveDepthData", &SettingsHolder::ReceiveDepthData)
            .field("LastConnectedIP", &SettingsHolder::LastConnectedIP)
            .field("ColorSpaceOfClient", &SettingsHolder::ColorSpaceOfClient)
            .field("Resolution", &SettingsHolder::Resolution)
            .field("EnablePassthrough", &SettingsHolder::EnablePassthrough);
        return t;
    }();
    return table;
}

}  // namespace tevrin
