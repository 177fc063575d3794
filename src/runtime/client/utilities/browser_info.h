// What a browser probe found; outside a browser it knows nothing.
#pragma once

#include <string>

namespace tevrin {

struct BrowserInfo {
    std::string name = "Unknown";
    std::string version = "Unknown";
    std::string userAgent;
    bool isChrome = false;
    bool isSafari = false;
    bool isOpera = false;
    bool isFirefox = false;
    bool isEdge = false;
};

}  // namespace tevrin
