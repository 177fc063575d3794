#include "player_session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "sdp_answer.h"
#include "transcript.h"

namespace vexo {

namespace {

std::optional<unsigned long> parse_decimal(const char* text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    unsigned long value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The client sends its time-out as an unsigned 32-bit number; session lengths are held to the same
// span, so a deadline never runs past what the clock can count and wraps into the past.
constexpr unsigned long kMaxSeconds = 4294967295UL;

const char* text_or_empty(const char* text) {
    return text == nullptr ? "" : text;
}

// A UDP socket on the interface that routes to the server: its address and port are the host candidate.
class LocalEndpoint {
  public:
    LocalEndpoint(const char* server_address, unsigned long server_port) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (fd_ < 0) {
            return;
        }
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(server_port));
        sockaddr_in local{};
        socklen_t length = sizeof local;
        // connect() on UDP sends nothing; it only picks the route and binds an ephemeral port.
        if (::inet_pton(AF_INET, server_address, &server.sin_addr) != 1 ||
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            return;
        }
        char address[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &local.sin_addr, address, sizeof address);
        address_ = address;
        port_ = ntohs(local.sin_port);
    }
    ~LocalEndpoint() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LocalEndpoint(const LocalEndpoint&) = delete;
    LocalEndpoint& operator=(const LocalEndpoint&) = delete;

    std::string host_candidate() const {
        return "candidate:1 1 udp 2122260223 " + address_ + " " + std::to_string(port_) + " typ host";
    }

  private:
    int fd_ = -1;
    std::string address_ = "127.0.0.1";
    unsigned port_ = 9;
};

std::int32_t call_start() {
    const auto callback = callbacks().start.load();
    const std::int32_t result = callback == nullptr ? 0 : callback();
    transcribe_callback("ShouldStartSignaling", {}, result);
    return result;
}

std::int32_t call_stop() {
    const auto callback = callbacks().stop.load();
    const std::int32_t result = callback == nullptr ? 0 : callback();
    transcribe_callback("StopSignaling", {}, result);
    return result;
}

std::int32_t call_on_sdp(const std::string& sdp) {
    const auto callback = callbacks().on_sdp.load();
    const std::int32_t result = callback == nullptr ? 0 : callback(sdp.c_str());
    transcribe_callback("OnSdpCallBack", {sdp}, result);
    return result;
}

std::int32_t call_on_candidate(const std::string& mid, std::int32_t mline_index,
                               const std::string& candidate) {
    const auto callback = callbacks().on_candidate.load();
    const std::int32_t result =
        callback == nullptr ? 0 : callback(mid.c_str(), mline_index, candidate.c_str());
    transcribe_callback("OnIceCandidateCallBack", {mid, mline_index, candidate}, result);
    return result;
}

}  // namespace

Callbacks& callbacks() {
    static Callbacks instance;
    return instance;
}

PlayerSession& PlayerSession::instance() {
    static PlayerSession session;
    return session;
}

SessionResult PlayerSession::run(const VexoSessionConfig& config) {
    const auto port = parse_decimal(config.server_port);
    const auto timeout = parse_decimal(config.connection_timeout);
    if (config.server_address == nullptr || port == std::nullopt || *port == 0 || *port > 65535 ||
        timeout == std::nullopt || *timeout > kMaxSeconds || config.anchor_pose == nullptr ||
        config.anchor_pose_count != 7) {
        transcribe("session", "rejected",
                   {config.server_address, config.server_port, config.connection_timeout});
        return {VEXO_SESSION_INVALID_ARGUMENTS, "Connection failed: invalid session arguments"};
    }
    {
        const std::lock_guard lock(mutex_);
        if (running_) {
            return {VEXO_SESSION_BUSY, "Connection failed: another native session is running"};
        }
        running_ = true;
        end_requested_ = false;
        offer_.reset();
        remote_candidates_.clear();
        candidates_dropped_ = false;
    }
    const double length = config.session_seconds > 0
                              ? std::min(config.session_seconds, static_cast<double>(kMaxSeconds))
                              : VEXO_DEFAULT_SESSION_SECONDS;
    transcribe("session", "start",
               {config.server_address, config.server_port, text_or_empty(config.connection_timeout),
                text_or_empty(config.codec), length});

    const auto started_at = std::chrono::steady_clock::now();
    if (call_start() == 0) {
        return finish(VEXO_SESSION_SIGNALING_NOT_STARTED, "Connection failed: signaling never started",
                      false);
    }

    const auto offer_deadline = started_at + std::chrono::seconds(*timeout);
    const Wake wake = wait_for(offer_deadline, true);
    if (wake != Wake::Offer) {
        return finish(
            VEXO_SESSION_NO_OFFER,
            wake == Wake::Ended
                ? "Connection failed: the session was ended before the server's offer arrived"
                : "Connection failed: no offer from the server within " + std::to_string(*timeout) + " s",
            true);
    }

    // The session's length runs from the offer; answering it counts against both deadlines, and the
    // host may end the session meanwhile.
    const auto session_end =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(length));
    const auto answer_stopped = [&]() -> std::optional<SessionResult> {
        const auto now = std::chrono::steady_clock::now();
        bool ended = false;
        {
            const std::lock_guard lock(mutex_);
            ended = end_requested_;
        }
        if (ended || now >= session_end) {
            return finish(VEXO_SESSION_DISCONNECTED, "Disconnected", true);
        }
        if (now >= offer_deadline) {
            return finish(VEXO_SESSION_NO_OFFER,
                          "Connection failed: no answer to the server's offer within " +
                              std::to_string(*timeout) + " s",
                          true);
        }
        return std::nullopt;
    };

    std::string offer;
    {
        const std::lock_guard lock(mutex_);
        offer = *offer_;
    }
    const auto description = parse_offer(offer);
    if (!description) {
        return finish(VEXO_SESSION_NO_OFFER, "Connection failed: the server's offer is not a valid SDP",
                      true);
    }
    if (auto stopped = answer_stopped()) {
        return std::move(*stopped);
    }
    const LocalEndpoint endpoint(config.server_address, *port);
    std::optional<SessionResult> stopped;
    const auto answer = build_answer(*description, make_local_identity(), text_or_empty(config.codec),
                                     [&] { return (stopped = answer_stopped()).has_value(); });
    if (!answer) {
        return std::move(*stopped);
    }
    if (call_on_sdp(*answer) == 0) {
        return finish(VEXO_SESSION_NO_OFFER, "Connection failed: the answer could not be sent", true);
    }
    // One transport for the bundle: a single host candidate on the first section.
    call_on_candidate(description->sections.front().mid.value_or("0"), 0, endpoint.host_candidate());

    wait_for(session_end, false);
    return finish(VEXO_SESSION_DISCONNECTED, "Disconnected", true);
}

PlayerSession::Wake PlayerSession::wait_for(std::chrono::steady_clock::time_point deadline, bool want_offer) {
    std::unique_lock lock(mutex_);
    const bool woken =
        changed_.wait_until(lock, deadline, [&] { return end_requested_ || (want_offer && offer_); });
    if (!woken) {
        return Wake::TimedOut;
    }
    return want_offer && offer_ ? Wake::Offer : Wake::Ended;
}

SessionResult PlayerSession::finish(VexoSessionOutcome outcome, std::string end_text, bool stop_signaling) {
    if (stop_signaling) {
        call_stop();
    }
    std::size_t candidates = 0;
    {
        const std::lock_guard lock(mutex_);
        candidates = remote_candidates_.size();
        running_ = false;
        offer_.reset();
        remote_candidates_.clear();
    }
    transcribe("session", "end",
               {static_cast<std::int32_t>(outcome), end_text, static_cast<std::int64_t>(candidates)});
    return {outcome, std::move(end_text)};
}

void PlayerSession::end() {
    {
        const std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
        end_requested_ = true;
    }
    changed_.notify_all();
}

void PlayerSession::offer_received(std::string sdp) {
    {
        const std::lock_guard lock(mutex_);
        // Only the first offer of a running session counts; a renegotiation is not supported.
        if (!running_ || offer_) {
            return;
        }
        offer_ = std::move(sdp);
    }
    changed_.notify_all();
}

void PlayerSession::candidate_received(RemoteCandidate candidate) {
    bool first_dropped = false;
    {
        const std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
        if (remote_candidates_.size() < kMaxRemoteCandidates) {
            remote_candidates_.push_back(std::move(candidate));
            return;
        }
        first_dropped = !candidates_dropped_;
        candidates_dropped_ = true;
    }
    if (first_dropped) {
        transcribe("session", "candidates_dropped", {static_cast<std::int64_t>(kMaxRemoteCandidates)});
    }
}

}  // namespace vexo
