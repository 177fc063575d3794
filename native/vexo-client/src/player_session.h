// The native player's session: asks for signaling, waits for the server's offer, answers it, trickles a
// local candidate, takes the server's candidates, and ends after its length or the connection time-out.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vexo_client.h"

namespace vexo {

// The four callbacks the client registered; read on the session's thread.
struct Callbacks {
    std::atomic<VexoOnSdpCallback> on_sdp{nullptr};
    std::atomic<VexoOnIceCandidateCallback> on_candidate{nullptr};
    std::atomic<VexoShouldStartSignalingCallback> start{nullptr};
    std::atomic<VexoStopSignalingCallback> stop{nullptr};
};

Callbacks& callbacks();

struct SessionResult {
    VexoSessionOutcome outcome;
    std::string end_text;
};

struct RemoteCandidate {
    std::string mid;
    std::int32_t mline_index;
    std::string candidate;
};

class PlayerSession {
  public:
    // A real peer sends a few dozen candidates; more than this in one session are dropped.
    static constexpr std::size_t kMaxRemoteCandidates = VEXO_MAX_REMOTE_CANDIDATES;

    static PlayerSession& instance();

    SessionResult run(const VexoSessionConfig& config);
    void end();
    // From the signaling side, on its threads.
    void offer_received(std::string sdp);
    void candidate_received(RemoteCandidate candidate);

  private:
    enum class Wake { Offer, Ended, TimedOut };
    Wake wait_for(std::chrono::steady_clock::time_point deadline, bool want_offer);
    SessionResult finish(VexoSessionOutcome outcome, std::string end_text, bool stop_signaling);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool running_ = false;
    bool end_requested_ = false;
    std::optional<std::string> offer_;
    std::vector<RemoteCandidate> remote_candidates_;
    bool candidates_dropped_ = false;
};

}  // namespace vexo
