#include "platform/host/desktop_host_activity.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "platform/engine/json_text.h"
#include "platform/engine/log.h"
#include "platform/text/escape.h"
#include "vexo_client.h"

namespace host {

namespace {

using RunSession = decltype(&VexoRunPlayerSession);
using EndSession = decltype(&VexoEndPlayerSession);

// Six strings, a float array of the seven pose values, four strings.
std::string start_signature() {
    JavaArguments shape(6, std::string());
    shape.emplace_back(std::vector<float>());
    shape.insert(shape.end(), 4, std::string());
    return java_signature(shape);
}

// A list far longer than any server's stays below this; the log needs no more.
constexpr engine::JsonLimits kIceServerLimits{std::size_t{1} << 16, 3};

// The URLs of the ICE servers, as ["stun:...", "turn:..."]: the text also holds each server's user name and
// credential, which stay out of the log.
std::string ice_server_urls(const std::string& ice_servers) {
    const auto json = engine::parse_json_text(ice_servers, kIceServerLimits);
    if (!json.is_object() || !json.contains("IceServers") || !json["IceServers"].is_array()) {
        return "(not readable)";
    }
    std::vector<std::string> urls;
    for (const auto& server : json["IceServers"]) {
        const auto url = server.is_object() ? server.find("Url") : server.end();
        urls.push_back(url != server.end() && url->is_string() ? text::quoted(url->get<std::string>()) : "?");
    }
    return fmt::format("[{}]", fmt::join(urls, ", "));
}

// What the native player is started with, one argument after the other, for the log. Each text is quoted
// escaped: a device name is whatever the user gave, and must not break or forge a log line.
std::string describe(const NativeActivityArguments& a) {
    // Named apart: an unqualified quoted() of a std::string would find std::quoted.
    const auto quoted = [](const std::string& value) { return text::quoted(value); };
    return fmt::format(
        "[DesktopHostActivity] StartNativeActivity: server address {}, server port {}, color format {}, "
        "passthrough {}, connection timeout {}, logging {}, anchor pose [{:g}], device name {}, "
        "bandwidth {}, codec {}, ICE servers {}",
        quoted(a.server_address), quoted(a.server_port), quoted(a.color_format), quoted(a.passthrough),
        quoted(a.connection_timeout), quoted(a.logging), fmt::join(a.anchor_pose, ", "),
        quoted(a.device_name), quoted(a.bandwidth), quoted(a.codec), ice_server_urls(a.ice_servers));
}

}  // namespace

DesktopHostActivity::DesktopHostActivity(std::shared_ptr<engine::MainThreadQueue> queue,
                                         DesktopHostActivityOptions options)
    : JavaObject(kClassName),
      queue_(std::move(queue)),
      options_(std::move(options)),
      library_(options_.library) {
    register_method(kStartNativeActivity, start_signature(),
                    [this](const JavaArguments& arguments) { start_native_activity(arguments); });
}

DesktopHostActivity::~DesktopHostActivity() {
    deliver_ = false;
    // The session may not have reached the library yet, where an end request would find nothing to end.
    while (running_) {
        end_session();
        wait_until_idle(std::chrono::milliseconds(20));
    }
    if (session_.joinable()) {
        session_.join();
    }
}

void DesktopHostActivity::end_session() {
    if (running_) {
        library_.function<EndSession>("VexoEndPlayerSession")();
    }
}

bool DesktopHostActivity::wait_until_idle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return !running_.load(); });
}

std::optional<NativeActivityArguments> DesktopHostActivity::last_arguments() const {
    const std::lock_guard lock(mutex_);
    return last_arguments_;
}

std::optional<std::string> DesktopHostActivity::last_end_text() const {
    const std::lock_guard lock(mutex_);
    return last_end_text_;
}

void DesktopHostActivity::start_native_activity(const JavaArguments& arguments) {
    const auto text = [&](std::size_t index) { return std::get<std::string>(arguments.at(index)); };
    NativeActivityArguments parsed{
        text(0), text(1), text(2), text(3), text(4), text(5), std::get<std::vector<float>>(arguments.at(6)),
        text(7), text(8), text(9), text(10)};
    if (parsed.anchor_pose.size() != 7) {
        throw JavaException(
            "java.lang.IllegalArgumentException",
            "the anchor pose needs 7 values, got " + std::to_string(parsed.anchor_pose.size()));
    }
    if (running_) {
        throw JavaException("java.lang.IllegalStateException", "a native session is already running");
    }
    // Resolving here makes a missing library an error of this call, not of the session thread.
    library_.symbol("VexoRunPlayerSession");
    library_.symbol("VexoEndPlayerSession");
    if (session_.joinable()) {
        session_.join();  // the previous session has ended; its thread is finishing
    }
    engine::Log::info(describe(parsed));
    {
        const std::lock_guard lock(mutex_);
        last_arguments_ = parsed;
    }
    running_ = true;
    try {
        session_ =
            std::thread([this, parsed = std::move(parsed)]() mutable { run_session(std::move(parsed)); });
    } catch (...) {
        running_ = false;  // else the destructor would wait for a session that never began
        throw;
    }
}

void DesktopHostActivity::run_session(NativeActivityArguments arguments) {
    const VexoSessionConfig config{arguments.server_address.c_str(),
                                   arguments.server_port.c_str(),
                                   arguments.color_format.c_str(),
                                   arguments.passthrough.c_str(),
                                   arguments.connection_timeout.c_str(),
                                   arguments.logging.c_str(),
                                   arguments.anchor_pose.data(),
                                   static_cast<std::int32_t>(arguments.anchor_pose.size()),
                                   arguments.device_name.c_str(),
                                   arguments.bandwidth.c_str(),
                                   arguments.codec.c_str(),
                                   arguments.ice_servers.c_str(),
                                   options_.session_seconds};
    char end_text[512] = {};
    library_.function<RunSession>("VexoRunPlayerSession")(&config, end_text, sizeof end_text);
    const std::string text(end_text);
    {
        // The session is over before its end text is posted, so whoever takes the text finds the activity
        // idle and may start the next session at once; posting under the lock lets wait_until_idle return
        // only once the text is queued.
        const std::lock_guard lock(mutex_);
        last_end_text_ = text;
        running_ = false;
        if (deliver_) {
            queue_->send_message(options_.receiver_object, kNativeMessageReceived, text);
        }
    }
    idle_.notify_all();
}

}  // namespace host
