// The connection flow: turns the typed or picked address into a validated host and port, records it,
// builds the session parameters, starts the session and reports how it ended.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace tevrin {

class ActivePageHandler;
class DataControllerHistory;
class DataControllerSettings;
class DataSourceHistory;
class DataSourceSettings;
class PanelViewModeManager;
class SampleSignaling;
class TevrinClientManager;

class ConnectionManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* UNABLE_TO_CONNECT_HEADER = "Unable to connect";
    static constexpr const char* UNABLE_TO_CONNECT_MESSAGE =
        "Corvantis Tevrin Client was unable to connect to the application. Refer to instructions";
    static constexpr const char* DISCONNECTED_HEADER = "Disconnected";
    static constexpr const char* DISCONNECTED_MESSAGE = "You have been disconnected";
    static constexpr const char* INVALID_IP_HEADER = "Invalid IP Address";
    static constexpr const char* INVALID_IP_MESSAGE = "Please enter a valid IP address to connect!";
    // The address forms in pattern notation. The checks scan the text by hand instead (a pattern engine
    // recurses once per character and a long text overflows the stack), and take a host name only within
    // a host name's lengths and with a last label that is not a number.
    static constexpr const char* IpAddresPattern = R"(^(?<ip>(\d{1,3}\.){3}\d{1,3})(:\d{1,5})?$)";
    static constexpr const char* DnsNamePattern = R"(^(?<dns>[a-zA-Z0-9.-]+)(:\d{1,5})?$)";
    // The one STUN server of every session: the host is a setting, the scheme and port are fixed.
    static constexpr const char* kDefaultStunServerHost = "stun.l.google.com";
    static constexpr std::uint32_t kStunServerPort = 19302;

    ConnectionManager();
    ~ConnectionManager() override;

    void Awake() override;

    // Validates the typed or picked address ("host" or "host:port") and starts a session, or shows the
    // invalid-address dialog and changes nothing.
    void Connect(const std::string& ipText);
    // Stops the panel following the user and places it in front of them again.
    void ResetPanelAfterDisconnection();
    // One dialog with an OK button, which ends the panel's following.
    void ShowWarningDialog(const std::string& header, const std::string& message);

    // Raised after every OK on a warning dialog.
    engine::Event<> DisconnectedDialogDismissed;

    // The signaling object the next session will use.
    const std::shared_ptr<SampleSignaling>& Signaling() const { return _signaling; }
    // "stun:<host>:19302".
    std::string StunServerUrl() const;

    // Blocking name lookup: the host's addresses as text, in the resolver's order. Throws on a lookup
    // error; an empty list is no answer.
    using HostResolver = std::function<std::vector<std::string>(const std::string& host)>;
    // Replaces the system resolver (tests); an empty function restores it.
    static void SetHostResolver(HostResolver resolver);
    // The system resolver (getaddrinfo), IPv4 and IPv6 answers alike.
    static std::vector<std::string> ResolveWithSystem(const std::string& host);

    // An IPv4 text in dotted decimal, or a host name that resolves to an IPv4 address (then given in
    // ipFromDNS). Numeric shorthands ("12", "1.2.3", "0x7f.1") and leading zeros are neither.
    static bool TryValidatingIPAddress(const std::string& ipString, std::string& ipFromDNS);

    // Scene values (set before the object is activated).
    engine::Ref<DataControllerHistory> _historyDataController;
    engine::Ref<DataSourceHistory> _historyDataSource;
    engine::Ref<DataSourceSettings> _settingsDataSource;
    engine::Ref<DataControllerSettings> _settingsDataController;
    engine::Ref<PanelViewModeManager> _viewModeManager;
    engine::Ref<ActivePageHandler> _activePageHandler;
    std::string _settingsDataPath = "settings";
    std::string _defaultPortDataPath = "DefaultPort";
    std::string _timeoutDataPath = "ConnectionTimeout";  // kept for the scene; the time-out path is fixed
    std::string _bandwidthDataPath = "ServerBandwidth";  // kept for the scene; nothing reads it
    std::string _lastIPDataPath = "LastConnectedIP";
    engine::Ref<TevrinClientManager> _tevrinClientManager;
    std::string _stunServerHost = kDefaultStunServerHost;

  private:
    using IpPortPair = std::pair<std::string, std::uint32_t>;

    bool ParseIp(const std::string& ipText, IpPortPair& ipPortPair);
    void SetClientData();
    void _tevrinClientManager_SwitchedFromNative();
    void StartPassthroughReset();
    void SetLastConnectedAddress(const std::string& address, std::uint32_t port);

    static bool ValidateIPv4(const std::string& ipString);
    static bool ValidateDNS(const std::string& ipString, std::string& ipFromDNS);

    std::shared_ptr<SampleSignaling> _signaling;
    // Run on every OK of a warning dialog, before DisconnectedDialogDismissed.
    engine::Event<> _disconnectedDialogDismissed;
};

}  // namespace tevrin
