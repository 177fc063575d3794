// The connection flow: turns the typed or picked address into a validated host and port, records it,
// builds the session parameters, starts the session and reports how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace tevrin {

class ConnectionManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* UNABLE_TO_CONNECT_HEADER = "Unable to connect";
    static constexpr const char* UNABLE_TO_CONNECT_MESSAGE =
        "Corvantis Tevrin Client was unable to connect to the application. Refer to instructions";
    static constexpr const char* DISCONNECTED_HEADER = "Disconnected";
    static constexpr const char* DISCONNECTED_MESSAGE = "You have been disconnected";
    static constexpr const char* INVALID_IP_HEADER = "Invalid IP Address";
    static constexpr const char* INVALID_IP_MESSAGE = "Please enter a valid IP address to connect!";
    static constexpr const char* IpAddresPattern = R"(^(?<ip>(\d{1,3}\.){3}\d{1,3})(:\d{1,5})?$)";
    static constexpr const char* DnsNamePattern = R"(^(?<dns>[a-zA-Z0-9.-]+)(:\d{1,5})?$)";

    // Blocking name lookup: the host's addresses as text, in the resolver's order. Throws on a lookup
    // error; an empty list is no answer.
    using HostResolver = std::function<std::vector<std::string>(const std::string& host)>;
    // Replaces the system resolver (tests); an empty function restores it.
    static void SetHostResolver(HostResolver resolver);
    // The system resolver (getaddrinfo), IPv4 and IPv6 answers alike.
    static std::vector<std::string> ResolveWithSystem(const std::string& host);

    // An IPv4 text, or a name that resolves to an IPv4 address (then given in ipFromDNS).
    static bool TryValidatingIPAddress(const std::string& ipString, std::string& ipFromDNS);

  private:
    static bool ValidateIPv4(const std::string& ipString);
    static bool ValidateDNS(const std::string& ipString, std::string& ipFromDNS);
};

}  // namespace tevrin
