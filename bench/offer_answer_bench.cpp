// The native library answering the server's offer, through its C interface: one whole player session per
// iteration, the offer handed over inside the start callback. A hostile offer within the bounds (many
// sections, each with as many formats and format attributes as allowed) against an everyday one, and an
// offer with absurd counts, which is refused; against a bare copy of the offer line by line. Bytes per
// second count the offer's bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "vexo_client.h"

namespace {

const std::string* current_offer = nullptr;
std::size_t answer_bytes = 0;

extern "C" int32_t deliver_offer() {
    CallCreateAnswerSdp(current_offer->c_str());
    return 1;
}

// The session ends as soon as it has answered.
extern "C" int32_t take_answer(const char* sdp) {
    answer_bytes = std::char_traits<char>::length(sdp);
    VexoEndPlayerSession();
    return 1;
}

extern "C" int32_t accept_candidate(const char*, int32_t, const char*) {
    return 1;
}

extern "C" int32_t accept_stop() {
    return 1;
}

std::string offer_of(std::size_t sections, std::size_t formats) {
    std::string offer = "v=0\r\no=- 1 1 IN IP4 0.0.0.0\r\ns=-\r\nt=0 0\r\n";
    for (std::size_t s = 0; s < sections; ++s) {
        offer += "m=video 9 UDP/TLS/RTP/SAVPF";
        for (std::size_t f = 0; f < formats; ++f) {
            offer += " " + std::to_string(f);
        }
        offer += "\r\na=mid:" + std::to_string(s) + "\r\na=sendonly\r\n";
        for (std::size_t f = 0; f < formats; ++f) {
            offer += "a=rtpmap:" + std::to_string(f) + " VP8/90000\r\n";
        }
    }
    return offer;
}

void BM_AnswerOffer(benchmark::State& state, std::size_t sections, std::size_t formats, bool answered) {
    const std::string offer = offer_of(sections, formats);
    current_offer = &offer;
    SetOnSdpCallBack(take_answer, "");
    SetOnIceCandidateCallBack(accept_candidate, "", 0, "");
    SetShouldStartSignalingFP(deliver_offer);
    SetStopSignalingFP(accept_stop);
    constexpr float kPose[7] = {0, 0, 0, 0, 0, 0, 1};
    const VexoSessionConfig config{"127.0.0.1",
                                   "9999",
                                   "GL_RGBA8",
                                   "false",
                                   "60",
                                   "false",
                                   kPose,
                                   7,
                                   "bench",
                                   "3600",
                                   "VexoCodecType_H264",
                                   "{\"IceServers\":[]}",
                                   60};
    for (auto _ : state) {
        answer_bytes = 0;
        char end_text[128];
        const int32_t outcome = VexoRunPlayerSession(&config, end_text, sizeof end_text);
        if ((outcome == VEXO_SESSION_DISCONNECTED) != answered) {
            state.SkipWithError(end_text);
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * offer.size()));
    state.counters["offer_bytes"] = static_cast<double>(offer.size());
    state.counters["answer_bytes"] = static_cast<double>(answer_bytes);
    current_offer = nullptr;
}

// The bare baseline: one pass over the same offer that copies it line by line, as an answer copies
// what it keeps.
void BM_CopyLines(benchmark::State& state, std::size_t sections, std::size_t formats) {
    const std::string offer = offer_of(sections, formats);
    for (auto _ : state) {
        std::string copy;
        std::string_view rest(offer);
        for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;
             rest.remove_prefix(end + 2)) {
            copy.append(rest.substr(0, end)).append("\r\n");
        }
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * offer.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_CopyLines, everyday_2x8, 2, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopyLines, hostile_128x256, 128, VEXO_MAX_SECTION_FORMATS)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnswerOffer, everyday_2x8, 2, 8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnswerOffer, hostile_128x256, 128, VEXO_MAX_SECTION_FORMATS, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnswerOffer, refused_1x60000, 1, 60000, false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
