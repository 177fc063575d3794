// A SignalingBase that records every event it raises, for tests of the receiving side.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/wire/signaling_base.h"

namespace signaling_test {

// Turns each raised event into one string, such as "sdp:v=0" or "ice:0|1|c", with "<absent>" for a
// missing mid. The constructor subscribes, so recording comes before handlers a test adds later
// and still happens when one of those throws. The mutex lets events() copy the list while another
// thread raises. The sending methods do nothing.
class RecordingSignaling : public tevrin::SignalingBase {
  public:
    RecordingSignaling() {
        OnSdpReceived.subscribe([this](const std::string& sdp) { record("sdp:" + sdp); });
        OnIceReceived.subscribe(
            [this](const std::optional<std::string>& mid, std::int32_t index, const std::string& candidate) {
                record("ice:" + (mid ? *mid : std::string("<absent>")) + "|" + std::to_string(index) + "|" +
                       candidate);
            });
    }

    void Start(std::string_view, std::uint32_t) override {}
    void Stop() override {}
    void SendSdp(std::string_view) override {}
    void SendIceCandidate(std::string_view, std::int32_t, std::string_view) override {}

    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

  private:
    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace signaling_test
