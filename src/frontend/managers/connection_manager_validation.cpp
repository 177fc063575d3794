// Address validation of the connection flow: the IPv4 check, the host-name check and the name lookup
// behind a seam. Every check is a plain scan bounded by the text's length: no pattern engine, no
// recursion, so no text can exhaust the stack.
#include <netdb.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "frontend/managers/connection_manager.h"
#include "platform/engine/log.h"
#include "runtime/client/signaling/server_address.h"

namespace tevrin {

namespace {

constexpr std::size_t kLongestHostName = 253;
constexpr std::size_t kLongestLabel = 63;

ConnectionManager::HostResolver& resolver_override() {
    static ConnectionManager::HostResolver resolver;
    return resolver;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' || c == '.';
}

// Digits, or a hexadecimal number ("0x", "0x7f"): what the resolver would read as part of an address.
bool is_numeric_label(std::string_view label) {
    if (label.size() >= 2 && label[0] == '0' && (label[1] == 'x' || label[1] == 'X')) {
        return std::all_of(label.begin() + 2, label.end(), [](char c) {
            return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    }
    return !label.empty() && std::all_of(label.begin(), label.end(), is_digit);
}

// Letters, digits, hyphens and dots, at most 253 characters, labels of 1 to 63 characters (one final
// dot allowed) and a last label that is not a number: a top-level label never is, and the resolver
// would read such a text as a shorthand address ("12" as 0.0.0.12) instead of looking it up.
bool is_host_name(std::string_view text) {
    if (text.empty() || text.size() > kLongestHostName ||
        !std::all_of(text.begin(), text.end(), is_name_character)) {
        return false;
    }
    if (text.back() == '.') {
        text.remove_suffix(1);
    }
    std::string_view label;
    for (std::string_view rest = text;;) {
        const std::size_t dot = rest.find('.');
        label = rest.substr(0, dot);
        if (label.empty() || label.size() > kLongestLabel) {
            return false;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    return !is_numeric_label(label);
}

}  // namespace

void ConnectionManager::SetHostResolver(HostResolver resolver) {
    resolver_override() = std::move(resolver);
}

std::vector<std::string> ConnectionManager::ResolveWithSystem(const std::string& host) {
    // Only texts that passed the host-name check come here, so the resolver's numeric forms never apply.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* raw = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &raw);
    if (rc != 0) {
        throw std::runtime_error("Name lookup of '" + host + "' failed: " + gai_strerror(rc));
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(raw, &freeaddrinfo);
    std::vector<std::string> addresses;
    for (const addrinfo* a = list.get(); a != nullptr; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* where = nullptr;
        if (a->ai_family == AF_INET) {
            where = &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
        } else if (a->ai_family == AF_INET6) {
            where = &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr;
        } else {
            continue;
        }
        if (inet_ntop(a->ai_family, where, text, sizeof text) != nullptr) {
            addresses.emplace_back(text);
        }
    }
    return addresses;
}

bool ConnectionManager::TryValidatingIPAddress(const std::string& ipString, std::string& ipFromDNS) {
    ipFromDNS.clear();
    if (ipString.empty()) {
        return false;
    }
    if (ValidateIPv4(ipString)) {
        return true;
    }
    return ValidateDNS(ipString, ipFromDNS);
}

// The session's own parser decides, so whatever passes here can be connected to; it takes dotted decimal
// only (a subset of IpAddresPattern's texts) and no port.
bool ConnectionManager::ValidateIPv4(const std::string& ipString) {
    return IsServerIPv4Address(ipString);
}

// A host name as DnsNamePattern has it, without the port part (callers pass the host alone, and a lookup
// of "name:port" can never answer), within the lengths of a host name.
bool ConnectionManager::ValidateDNS(const std::string& ipString, std::string& ipFromDNS) {
    ipFromDNS.clear();
    if (!is_host_name(ipString)) {
        return false;
    }
    try {
        const auto& resolver = resolver_override();
        const std::vector<std::string> addresses =
            resolver ? resolver(ipString) : ResolveWithSystem(ipString);
        for (const std::string& address : addresses) {
            if (ValidateIPv4(address)) {
                ipFromDNS = address;
                return true;
            }
        }
        return false;
    } catch (const std::exception& error) {
        engine::Log::error(error.what());
        return false;
    }
}

}  // namespace tevrin
