/*
 * Reports the platform the program was built for and the name the running system gives itself; the
 * first is fixed at compile time, the second is queried on each call.
 */
#include "platform/engine/system_info.h"

#include <sys/utsname.h>

namespace engine {

RuntimePlatform runtime_platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    // Any target matching none of the macros above also lands here.
    return RuntimePlatform::LinuxPlayer;
#endif
}

const char* to_string(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators above, such as one cast from an integer.
    return "Unknown";
}

std::string operating_system() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "Unknown";
    }
    return std::string(name.sysname) + " " + name.release + " " + name.version;
}

}  // namespace engine
