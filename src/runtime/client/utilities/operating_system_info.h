// The platform and operating system the application runs on.
#pragma once

#include <string>

namespace tevrin {

struct OperatingSystemInfo {
    std::string platform = "Unknown";
    std::string version = "Unknown";
    bool isWindows = false;
    bool isMacOS = false;
    bool isLinux = false;
    bool isAndroid = false;
    bool isiOS = false;
};

}  // namespace tevrin
