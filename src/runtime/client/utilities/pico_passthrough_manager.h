// Passthrough control for one vendor's headsets, which this client does not drive: every operation
// does nothing.
#pragma once

namespace tevrin {

class PicoPassthroughManager {
  public:
    static void ResetPassthroughState() {}
    static void DisablePassthrough() {}
    static bool SetPassthroughEnabled(bool) { return false; }
    static bool IsPassthroughEnabled() { return false; }
};

}  // namespace tevrin
