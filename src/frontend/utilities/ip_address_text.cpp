#include "frontend/utilities/ip_address_text.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace tevrin {

bool IsIPAddressText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return false;  // inet_pton would read only the part before it
    }
    const std::string terminated(text);
    in6_addr address{};
    return inet_pton(AF_INET, terminated.c_str(), &address) == 1 ||
           inet_pton(AF_INET6, terminated.c_str(), &address) == 1;
}

}  // namespace tevrin
