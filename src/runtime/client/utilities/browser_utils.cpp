/*
 * Fills the two result structs: fixed browser values with a placeholder user agent, and platform
 * texts queried from the engine on each call.
 */
#include "runtime/client/utilities/browser_utils.h"

#include "platform/engine/system_info.h"

namespace tevrin {

BrowserInfo BrowserUtils::GetBrowserDetails() {
    BrowserInfo info;
    info.userAgent = "Not WebGL";
    return info;
}

OperatingSystemInfo BrowserUtils::GetOperatingSystemDetails() {
    OperatingSystemInfo info;
    info.platform = engine::to_string(engine::runtime_platform());
    info.version = engine::operating_system();
    return info;
}

}  // namespace tevrin
