#include "runtime/client/signaling/server_address.h"

#include <string>
#include <system_error>

namespace tevrin {

std::optional<asio::ip::address> ParseServerAddress(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;  // the parser reads C strings: it would stop there and take the part before
    }
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(std::string(text), error);
    if (error) {
        return std::nullopt;
    }
    return address;
}

bool IsServerIPv4Address(std::string_view text) {
    const auto address = ParseServerAddress(text);
    return address && address->is_v4();
}

}  // namespace tevrin
