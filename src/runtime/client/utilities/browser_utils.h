// A browser and operating-system probe. This application never runs in a browser, so only the
// operating-system part reports anything.
#pragma once

#include "runtime/client/utilities/browser_info.h"
#include "runtime/client/utilities/operating_system_info.h"

namespace tevrin {

class BrowserUtils {
  public:
    static bool IsChrome() { return false; }
    static bool IsSafari() { return false; }
    static bool IsOpera() { return false; }
    static BrowserInfo GetBrowserDetails();
    // The engine's platform name and operating-system description; the flags stay false.
    static OperatingSystemInfo GetOperatingSystemDetails();
};

}  // namespace tevrin
