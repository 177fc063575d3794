// The desktop stand-in for the headset's host activity. Its StartNativeActivity starts the native
// player's session (inside the native library) on a thread of its own; when the session ends, the end
// text goes through the main-thread queue to NativeMessageReceived on the receiver scene object.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/main_thread_queue.h"
#include "platform/host/java_bridge.h"
#include "platform/host/native_library.h"

namespace host {

struct DesktopHostActivityOptions {
    // The scene object that carries the component with NativeMessageReceived.
    std::string receiver_object = "TevrinClientManager";
    // How long the native session runs after the server's offer; 0 leaves it to the library.
    double session_seconds = 0.0;
    // The native library, as NativeLibrary names it.
    std::string library = "vexo-client";
};

// The argument texts of the last StartNativeActivity call, in order.
struct NativeActivityArguments {
    std::string server_address;
    std::string server_port;
    std::string color_format;
    std::string passthrough;
    std::string connection_timeout;
    std::string logging;
    std::vector<float> anchor_pose;
    std::string device_name;
    std::string bandwidth;
    std::string codec;
    std::string ice_servers;
};

class DesktopHostActivity final : public JavaObject {
  public:
    static constexpr const char* kClassName = "org.tevrin.host.DesktopHostActivity";
    static constexpr const char* kStartNativeActivity = "StartNativeActivity";
    static constexpr const char* kNativeMessageReceived = "NativeMessageReceived";

    DesktopHostActivity(std::shared_ptr<engine::MainThreadQueue> queue,
                        DesktopHostActivityOptions options = {});
    // Ends a running session and waits for its thread; its end text is not delivered any more.
    ~DesktopHostActivity() override;

    bool session_running() const { return running_.load(); }
    // Asks the running native session to end now.
    void end_session();
    // Waits until no session runs; false when the deadline passed first.
    bool wait_until_idle(std::chrono::milliseconds timeout);
    std::optional<NativeActivityArguments> last_arguments() const;
    std::optional<std::string> last_end_text() const;

  private:
    void start_native_activity(const JavaArguments& arguments);
    void run_session(NativeActivityArguments arguments);

    std::shared_ptr<engine::MainThreadQueue> queue_;
    DesktopHostActivityOptions options_;
    NativeLibrary library_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::optional<NativeActivityArguments> last_arguments_;
    std::optional<std::string> last_end_text_;
    std::atomic<bool> running_{false};
    std::atomic<bool> deliver_{true};
    std::thread session_;
};

}  // namespace host
