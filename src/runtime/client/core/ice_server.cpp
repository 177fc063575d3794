/*
 * Writes the ICE servers as one JSON object, adding an array entry per server in list order.
 */
#include "runtime/client/core/ice_server.h"

#include <nlohmann/json.hpp>

namespace tevrin {

std::string IceServerListWrapper::ToJson() const {
    // ordered_json keeps the keys in the order they are written.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (IceServers) {
        for (const auto& server : *IceServers) {
            nlohmann::ordered_json entry;
            entry["Url"] = server.Url;
            entry["Username"] = server.Username;
            entry["Credential"] = server.Credential;
            list.push_back(std::move(entry));
        }
    }
    nlohmann::ordered_json wrapper;
    wrapper["IceServers"] = std::move(list);
    // Indent -1 gives a single line. Invalid UTF-8 in a field becomes U+FFFD, where the default
    // handler would throw.
    return wrapper.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tevrin
