// Server bytes through the whole receiving path: frames, XML, events. The first input byte chooses how
// the rest is cut into reads; whole and cut, the same lines and events must come out.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "runtime/wire/signaling_receiver.h"

namespace {

class CollectingSignaling : public tevrin::SignalingBase {
  public:
    CollectingSignaling() {
        OnSdpReceived.subscribe([this](const std::string& sdp) { events.push_back("sdp:" + sdp); });
        OnIceReceived.subscribe(
            [this](const std::optional<std::string>& mid, std::int32_t index, const std::string& candidate) {
                events.push_back("ice:" + mid.value_or("<absent>") + "|" + std::to_string(index) + "|" +
                                 candidate);
            });
    }
    void Start(std::string_view, std::uint32_t) override {}
    void Stop() override {}
    void SendSdp(std::string_view) override {}
    void SendIceCandidate(std::string_view, std::int32_t, std::string_view) override {}

    std::vector<std::string> events;
};

struct Outcome {
    std::vector<std::string> lines;
    std::vector<std::string> events;
    int end = 0;
    bool operator==(const Outcome&) const = default;
};

std::vector<std::string>* g_lines = nullptr;

Outcome receive(std::span<const std::uint8_t> stream, std::size_t piece) {
    Outcome outcome;
    g_lines = &outcome.lines;
    CollectingSignaling signaling;
    {
        tevrin::SignalingReceiver receiver(signaling);
        receiver.Begin();
        outcome.end = 1;
        try {
            for (std::size_t at = 0; at < stream.size(); at += piece) {
                if (!receiver.Receive(stream.subspan(at, std::min(piece, stream.size() - at)))) {
                    outcome.end = 2;
                    break;
                }
            }
        } catch (const std::exception&) {
            outcome.end = 3;
        }
        if (outcome.end == 1) {
            receiver.EndOfStream();
        }
    }
    outcome.events = std::move(signaling.events);
    g_lines = nullptr;
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool sink_installed = [] {
        engine::Log::set_sink([](engine::LogLevel level, std::string_view text) {
            if (g_lines) {
                g_lines->push_back(std::string(engine::to_string(level)) + std::string(text));
            }
        });
        return true;
    }();
    (void)sink_installed;
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 17;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    const Outcome whole = receive(stream, stream.size() + 1);
    const Outcome cut = receive(stream, piece);
    if (!(whole == cut)) {
        std::abort();
    }
    return 0;
}
