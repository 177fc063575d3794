// Address validation of the connection flow: the IPv4 check and the name lookup behind a seam.
#include <netdb.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <stdexcept>

#include "frontend/managers/connection_manager.h"
#include "platform/binding/value.h"
#include "platform/engine/log.h"

namespace tevrin {

namespace {

ConnectionManager::HostResolver& resolver_override() {
    static ConnectionManager::HostResolver resolver;
    return resolver;
}

// std::regex has no named groups; the names only label what the groups hold.
std::regex compile(const char* pattern) {
    static const std::regex named_group(R"(\(\?<[A-Za-z]+>)");
    return std::regex(std::regex_replace(std::string(pattern), named_group, "("), std::regex::ECMAScript);
}

const std::regex& ip_pattern() {
    static const std::regex pattern = compile(ConnectionManager::IpAddresPattern);
    return pattern;
}

const std::regex& dns_pattern() {
    static const std::regex pattern = compile(ConnectionManager::DnsNamePattern);
    return pattern;
}

// Four dot-separated decimal parts, each from 0 to 255, and nothing else.
bool parses_as_ipv4(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) {
            return false;
        }
        ++parts;
        if (i == text.size()) {
            return parts == 4;
        }
        if (text[i] != '.' || parts == 4) {
            return false;
        }
        ++i;
    }
}

}  // namespace

void ConnectionManager::SetHostResolver(HostResolver resolver) {
    resolver_override() = std::move(resolver);
}

std::vector<std::string> ConnectionManager::ResolveWithSystem(const std::string& host) {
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

bool ConnectionManager::ValidateIPv4(const std::string& ipString) {
    if (binding::is_blank(ipString)) {
        return false;
    }
    if (!std::regex_match(ipString, ip_pattern())) {
        return false;
    }
    return parses_as_ipv4(ipString);
}

bool ConnectionManager::ValidateDNS(const std::string& ipString, std::string& ipFromDNS) {
    ipFromDNS.clear();
    try {
        if (!std::regex_match(ipString, dns_pattern())) {
            return false;
        }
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
