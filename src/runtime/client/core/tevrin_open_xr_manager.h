// Stops the application's own XR runtime before the native player takes the display, and starts it again
// afterwards. Failures are logged here and reported as false; no error escapes.
#pragma once

namespace tevrin {

class TevrinOpenXRManager {
  public:
    // True when every requested step succeeded; the second step runs even when the first failed.
    bool InitAndStartOpenXRRuntime(bool init, bool start);
    bool StopAndDeinitOpenXRRuntime(bool stop, bool deinit);

  private:
    bool InitializeXR();
    bool StartXR();
    bool StopXR();
    bool DeinitializeXR();
};

}  // namespace tevrin
