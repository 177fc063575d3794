// ICE servers offered to the native side, and the JSON text the host activity receives for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tevrin {

struct IceServer {
    IceServer(std::string url, std::string username, std::string credential)
        : Url(std::move(url)), Username(std::move(username)), Credential(std::move(credential)) {}

    std::string Url;
    std::string Username;
    std::string Credential;

    bool operator==(const IceServer&) const = default;
};

using IceServerList = std::vector<IceServer>;

// Gives the list a named key in JSON.
struct IceServerListWrapper {
    explicit IceServerListWrapper(std::shared_ptr<IceServerList> iceServers)
        : IceServers(std::move(iceServers)) {}

    std::shared_ptr<IceServerList> IceServers;

    // Compact: {"IceServers":[{"Url":"...","Username":"...","Credential":"..."}]}, keys in this order;
    // a missing list writes as an empty one.
    std::string ToJson() const;
};

}  // namespace tevrin
