// The rendering server's side of signaling, for demos: listens on loopback, takes one client, expects its
// announcement, sends an SDP offer with a video section and a few ICE candidates, reads the answer and
// the client's candidates, keeps the session open a while and closes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sample_server {

struct Options {
    std::uint16_t port = 0;  // 0: any free port
    std::chrono::milliseconds accept_timeout{30000};
    // How long the session stays open after the offer if the client does not close it first.
    std::chrono::milliseconds hold{10000};
};

struct Candidate {
    std::optional<std::string> mid;
    std::int32_t mline_index = 0;
    std::string candidate;
};

struct Summary {
    bool announced = false;
    std::optional<std::string> answer;
    std::vector<Candidate> candidates;
    bool client_closed = false;
    std::string error;  // what went wrong, empty when nothing did

    // A session the client answered and sent at least one candidate for.
    bool succeeded() const { return announced && answer && !candidates.empty() && error.empty(); }
};

// The offer this server sends: one video section, mid "0".
std::string offer_sdp();
// The candidates it sends after the offer.
std::vector<Candidate> server_candidates();

// Binds, reports the port through on_listening, serves one client, returns what happened. Lines for the
// operator go to `log`.
Summary serve(const Options& options, const std::function<void(std::uint16_t)>& on_listening,
              const std::function<void(const std::string&)>& log);

}  // namespace sample_server
