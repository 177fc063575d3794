// The native library through its C interface: a whole player session with callbacks that record what
// the library hands out, and the transcript it writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "vexo_client.h"

namespace {

using namespace std::chrono_literals;

// What the library called back; the callbacks are plain C functions, so this is process-wide.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    int starts = 0;
    int stops = 0;
    std::int32_t start_answer = 1;
    std::vector<std::string> answers;
    struct Candidate {
        std::string mid;
        std::int32_t mline;
        std::string candidate;
    };
    std::vector<Candidate> candidates;

    template <class Predicate>
    bool wait(Predicate predicate) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, predicate);
    }
};

Recorder* recorder = nullptr;

constexpr const char* kOffer =
    "v=0\r\n"
    "o=- 4611731400430051336 2 IN IP4 127.0.0.1\r\n"
    "s=-\r\n"
    "t=0 0\r\n"
    "a=group:BUNDLE video0 data1\r\n"
    "m=video 9 UDP/TLS/RTP/SAVPF 96 102\r\n"
    "c=IN IP4 0.0.0.0\r\n"
    "a=ice-ufrag:srvr\r\n"
    "a=ice-pwd:serverpasswordserverpass\r\n"
    "a=fingerprint:sha-256 "
    "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33:44:55:66:77:88:99:AA:BB:CC:"
    "DD:EE:FF\r\n"
    "a=setup:actpass\r\n"
    "a=mid:video0\r\n"
    "a=sendonly\r\n"
    "a=rtcp-mux\r\n"
    "a=rtpmap:96 VP8/90000\r\n"
    "a=rtpmap:102 H264/90000\r\n"
    "a=fmtp:102 profile-level-id=42e01f\r\n"
    "m=application 9 UDP/DTLS/SCTP webrtc-datachannel\r\n"
    "c=IN IP4 0.0.0.0\r\n"
    "a=mid:data1\r\n"
    "a=sctp-port:5000\r\n";

extern "C" int32_t record_sdp(const char* sdp) {
    const std::lock_guard lock(recorder->mutex);
    recorder->answers.emplace_back(sdp);
    recorder->changed.notify_all();
    return 1;
}

extern "C" int32_t record_candidate(const char* mid, int32_t mline, const char* candidate) {
    const std::lock_guard lock(recorder->mutex);
    recorder->candidates.push_back({mid, mline, candidate});
    recorder->changed.notify_all();
    return 1;
}

extern "C" int32_t record_start() {
    const std::lock_guard lock(recorder->mutex);
    ++recorder->starts;
    recorder->changed.notify_all();
    return recorder->start_answer;
}

// Signaling that hands the library the server's candidate and offer while it starts.
extern "C" int32_t start_and_offer() {
    record_start();
    CallAddIceCandidate("video0", 0, "candidate \"quoted\"\\");
    CallCreateAnswerSdp(kOffer);
    return 1;
}

// The server's offer arrives inside the start callback, and the host then ends the session at once.
extern "C" int32_t start_offer_and_end() {
    start_and_offer();
    VexoEndPlayerSession();
    return 1;
}

extern "C" int32_t record_stop() {
    const std::lock_guard lock(recorder->mutex);
    ++recorder->stops;
    recorder->changed.notify_all();
    return 1;
}

constexpr float kPose[7] = {0.0f, 1.5f, -2.0f, 0.0f, 0.0f, 0.0f, 1.0f};

struct Session {
    std::string port = "9999";
    std::string timeout = "5";
    std::string codec = "VexoCodecType_H264";
    int pose_count = 7;
    double seconds = 0.05;

    VexoSessionConfig config() const {
        return {"127.0.0.1", port.c_str(),  "GL_RGBA8", "false",       timeout.c_str(),       "false", kPose,
                pose_count,  "test-device", "3600",     codec.c_str(), "{\"IceServers\":[]}", seconds};
    }

    // Runs on a thread of its own, as the host activity does.
    std::future<std::pair<int32_t, std::string>> start() const {
        return std::async(std::launch::async, [self = *this] {
            const VexoSessionConfig config = self.config();
            char text[256];
            const int32_t outcome = VexoRunPlayerSession(&config, text, sizeof text);
            return std::pair{outcome, std::string(text)};
        });
    }
};

std::vector<std::string> lines_of(const std::string& sdp) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < sdp.size()) {
        const std::size_t end = sdp.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every SDP line ends in CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(sdp.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> attributes(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

class PlayerSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recorder_ = std::make_unique<Recorder>();
        recorder = recorder_.get();
        SetOnSdpCallBack(record_sdp, "");
        SetOnIceCandidateCallBack(record_candidate, "", 0, "");
        SetShouldStartSignalingFP(record_start);
        SetStopSignalingFP(record_stop);
    }
    void TearDown() override {
        VexoEndPlayerSession();
        SetOnSdpCallBack(nullptr, "");
        SetOnIceCandidateCallBack(nullptr, "", 0, "");
        SetShouldStartSignalingFP(nullptr);
        SetStopSignalingFP(nullptr);
        recorder = nullptr;
    }

    std::unique_ptr<Recorder> recorder_;
};

TEST_F(PlayerSessionTest, AnswersTheOfferAndEndsAsDisconnectedAfterItsLength) {
    auto session = Session{}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    CallAddIceCandidate("video0", 0, "candidate:1 1 udp 2122260223 127.0.0.1 50000 typ host");
    CallCreateAnswerSdp(kOffer);

    const auto [outcome, text] = session.get();
    EXPECT_EQ(outcome, VEXO_SESSION_DISCONNECTED);
    EXPECT_EQ(text, "Disconnected");

    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(recorder_->stops, 1);
    ASSERT_EQ(recorder_->answers.size(), 1u);
    const auto lines = lines_of(recorder_->answers[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "v=0");
    EXPECT_EQ(attributes(lines, "m="),
              (std::vector<std::string>{"video 9 UDP/TLS/RTP/SAVPF 102 96",
                                        "application 9 UDP/DTLS/SCTP webrtc-datachannel"}))
        << "one section per offered section, the preferred codec first";
    EXPECT_EQ(attributes(lines, "a=mid:"), (std::vector<std::string>{"video0", "data1"}));
    EXPECT_EQ(attributes(lines, "a=group:BUNDLE "), std::vector<std::string>{"video0 data1"});
    EXPECT_EQ(attributes(lines, "a=setup:"), (std::vector<std::string>{"active", "active"}));
    EXPECT_EQ(attributes(lines, "a=recvonly"), std::vector<std::string>{""});

    const auto ufrags = attributes(lines, "a=ice-ufrag:");
    const auto pwds = attributes(lines, "a=ice-pwd:");
    const auto fingerprints = attributes(lines, "a=fingerprint:");
    ASSERT_EQ(ufrags.size(), 2u);
    ASSERT_EQ(pwds.size(), 2u);
    ASSERT_EQ(fingerprints.size(), 2u);
    EXPECT_NE(ufrags[0], "srvr") << "its own credentials, not the server's";
    EXPECT_GE(ufrags[0].size(), 4u);
    EXPECT_GE(pwds[0].size(), 22u);
    EXPECT_TRUE(std::regex_match(fingerprints[0], std::regex("sha-256 [0-9A-F]{2}(:[0-9A-F]{2}){31}")));
    EXPECT_NE(fingerprints[0].find("00:11:22:33:44:55:66:77"), 8u);

    ASSERT_EQ(recorder_->candidates.size(), 1u);
    EXPECT_EQ(recorder_->candidates[0].mid, "video0");
    EXPECT_EQ(recorder_->candidates[0].mline, 0);
    EXPECT_TRUE(std::regex_match(recorder_->candidates[0].candidate,
                                 std::regex(R"(candidate:\S+ 1 udp \d+ \d+\.\d+\.\d+\.\d+ \d+ typ host)")))
        << recorder_->candidates[0].candidate;
}

TEST_F(PlayerSessionTest, AnswerKeepsLineEndsAndRejectedSectionsOfAnLfOnlyOffer) {
    auto session = Session{.codec = "VexoCodecType_AUTO"}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    CallCreateAnswerSdp(
        "v=0\no=- 1 1 IN IP4 0.0.0.0\ns=-\nt=0 0\nm=audio 0 UDP/TLS/RTP/SAVPF 111\na=mid:a\na=rtpmap:111 "
        "opus/48000/2\n"
        "m=video 9 UDP/TLS/RTP/SAVPF 96\na=mid:v\na=sendrecv\na=rtpmap:96 VP8/90000\n");
    EXPECT_EQ(session.get().first, VEXO_SESSION_DISCONNECTED);

    const std::lock_guard lock(recorder_->mutex);
    ASSERT_EQ(recorder_->answers.size(), 1u);
    const auto lines = lines_of(recorder_->answers[0]);
    EXPECT_EQ(attributes(lines, "m="),
              (std::vector<std::string>{"audio 0 UDP/TLS/RTP/SAVPF 111", "video 9 UDP/TLS/RTP/SAVPF 96"}));
    EXPECT_EQ(attributes(lines, "a=mid:"), (std::vector<std::string>{"a", "v"}));
    EXPECT_EQ(attributes(lines, "a=rtpmap:"), (std::vector<std::string>{"111 opus/48000/2", "96 VP8/90000"}));
}

TEST_F(PlayerSessionTest, NoOfferWithinTheTimeOutStopsSignalingAndFails) {
    const auto before = std::chrono::steady_clock::now();
    const auto [outcome, text] = Session{.timeout = "1"}.start().get();
    EXPECT_GE(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_EQ(outcome, VEXO_SESSION_NO_OFFER);
    EXPECT_EQ(text, "Connection failed: no offer from the server within 1 s");
    EXPECT_EQ(text.find("Disconnected"), std::string::npos);
    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(recorder_->starts, 1);
    EXPECT_EQ(recorder_->stops, 1);
    EXPECT_TRUE(recorder_->answers.empty());
}

TEST_F(PlayerSessionTest, SignalingThatNeverStartsFailsWithoutStopping) {
    {
        const std::lock_guard lock(recorder_->mutex);
        recorder_->start_answer = 0;
    }
    EXPECT_EQ(Session{}.start().get(), std::pair(int32_t{VEXO_SESSION_SIGNALING_NOT_STARTED},
                                                 std::string("Connection failed: signaling never started")));
    SetShouldStartSignalingFP(nullptr);
    EXPECT_EQ(Session{}.start().get().first, VEXO_SESSION_SIGNALING_NOT_STARTED);
    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(recorder_->starts, 1) << "the second session had no start callback to call";
    EXPECT_EQ(recorder_->stops, 0);
}

TEST_F(PlayerSessionTest, MalformedArgumentsAreRefusedBeforeSignaling) {
    for (const Session& session : {Session{.port = "99999"}, Session{.port = "12ab"}, Session{.timeout = ""},
                                   Session{.pose_count = 6}}) {
        EXPECT_EQ(session.start().get().first, VEXO_SESSION_INVALID_ARGUMENTS);
    }
    char text[8];
    EXPECT_EQ(VexoRunPlayerSession(nullptr, text, sizeof text), VEXO_SESSION_INVALID_ARGUMENTS);
    EXPECT_STREQ(text, "Connect") << "the end text is truncated to the buffer";
    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(recorder_->starts, 0);
}

TEST_F(PlayerSessionTest, AVeryLongSessionLengthRunsUntilTheHostEndsIt) {
    // Lengths past what the clock can count must not wrap into an already passed end.
    for (const double seconds : {1e300, std::numeric_limits<double>::infinity()}) {
        auto session = Session{.seconds = seconds}.start();
        ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; })) << seconds;
        CallCreateAnswerSdp(kOffer);
        ASSERT_TRUE(recorder_->wait([&] { return recorder_->candidates.size() == 1; })) << seconds;
        EXPECT_EQ(session.wait_for(200ms), std::future_status::timeout) << seconds << " s ended at once";
        VexoEndPlayerSession();
        EXPECT_EQ(session.get(), std::pair(int32_t{VEXO_SESSION_DISCONNECTED}, std::string("Disconnected")));
        const std::lock_guard lock(recorder_->mutex);
        recorder_->starts = 0;
        recorder_->candidates.clear();
    }
}

TEST_F(PlayerSessionTest, ATimeOutBeyondTheClientsUnsigned32BitRangeIsRefused) {
    for (const char* timeout : {"4294967296", "18446744073709551615"}) {
        auto refused = Session{.timeout = timeout}.start();
        if (refused.wait_for(10s) != std::future_status::ready) {
            VexoEndPlayerSession();  // it was taken and waits for an offer: end it so the test ends
        }
        EXPECT_EQ(refused.get().first, VEXO_SESSION_INVALID_ARGUMENTS) << timeout;
    }
    {
        const std::lock_guard lock(recorder_->mutex);
        recorder_->starts = 0;
    }

    // The largest time-out the client can send still waits for the offer.
    auto session = Session{.timeout = "4294967295"}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    EXPECT_EQ(session.wait_for(200ms), std::future_status::timeout) << "the wait for the offer ended at once";
    CallCreateAnswerSdp(kOffer);
    EXPECT_EQ(session.get().first, VEXO_SESSION_DISCONNECTED);
}

TEST_F(PlayerSessionTest, OneSessionAtATimeAndTheHostCanEndIt) {
    auto first = Session{.seconds = 60}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    EXPECT_EQ(Session{}.start().get().first, VEXO_SESSION_BUSY);
    CallCreateAnswerSdp(kOffer);
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->candidates.size() == 1; }));
    VexoEndPlayerSession();
    EXPECT_EQ(first.get().first, VEXO_SESSION_DISCONNECTED);
}

TEST_F(PlayerSessionTest, TranscriptRecordsEveryCallAndCallbackWithEscapedTexts) {
    const auto path =
        std::filesystem::temp_directory_path() / ("vexo_transcript_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    ::setenv("VEXO_CLIENT_TRANSCRIPT", path.c_str(), 1);
    // Offer and candidate come inside the start callback, so every line's place is fixed: a callback's
    // line is written when it returns, after the calls made during it.
    SetShouldStartSignalingFP(start_and_offer);
    Session{}.start().get();
    ::unsetenv("VEXO_CLIENT_TRANSCRIPT");

    std::ifstream in(path);
    std::vector<std::string> names;
    std::optional<nlohmann::json> offer_arguments;
    std::optional<nlohmann::json> candidate_arguments;
    std::optional<nlohmann::json> answer_arguments;
    const std::regex line_form(R"((call|callback|session) (\w+)\((.*)\)( -> (-?\d+))?)");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, line_form)) << line;
        names.push_back(match[1].str() + " " + match[2].str() +
                        (match[5].matched ? " " + match[5].str() : ""));
        const auto arguments = nlohmann::json::parse("[" + match[3].str() + "]");
        if (match[2] == "CallCreateAnswerSdp") {
            offer_arguments = arguments;
        } else if (match[2] == "CallAddIceCandidate") {
            candidate_arguments = arguments;
        } else if (match[2] == "OnSdpCallBack") {
            answer_arguments = arguments;
        }
    }
    std::filesystem::remove(path);

    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "call SetShouldStartSignalingFP", "session start", "call CallAddIceCandidate",
                  "call CallCreateAnswerSdp", "callback ShouldStartSignaling 1", "callback OnSdpCallBack 1",
                  "callback OnIceCandidateCallBack 1", "callback StopSignaling 1", "session end"}));
    ASSERT_TRUE(offer_arguments && candidate_arguments && answer_arguments);
    EXPECT_EQ(*offer_arguments, nlohmann::json::array({kOffer}));
    EXPECT_EQ(*candidate_arguments, nlohmann::json::array({"video0", 0, "candidate \"quoted\"\\"}));
    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(*answer_arguments, nlohmann::json::array({recorder_->answers.at(0)}));
}

// An offer of the given number of media sections, each offering formats payload types with an rtpmap
// line each; first_format repeats when distinct_formats is false.
std::string offer_of(std::size_t sections, std::size_t formats, bool distinct_formats = true) {
    std::string offer = "v=0\r\no=- 1 1 IN IP4 0.0.0.0\r\ns=-\r\nt=0 0\r\n";
    for (std::size_t s = 0; s < sections; ++s) {
        offer += "m=video 9 UDP/TLS/RTP/SAVPF";
        for (std::size_t f = 0; f < formats; ++f) {
            offer += " " + std::to_string(distinct_formats ? f : 0);
        }
        offer += "\r\na=mid:" + std::to_string(s) + "\r\n";
        for (std::size_t f = 0; f < (distinct_formats ? formats : 1); ++f) {
            offer += "a=rtpmap:" + std::to_string(f) + " VP8/90000\r\n";
        }
    }
    return offer;
}

TEST_F(PlayerSessionTest, OffersPastTheSectionAndFormatBoundsAreNotAValidSdp) {
    struct Case {
        const char* name;
        std::string offer;
        bool answered;
    };
    const Case cases[] = {
        {"most sections", offer_of(VEXO_MAX_OFFER_SECTIONS, 1), true},
        {"one section too many", offer_of(VEXO_MAX_OFFER_SECTIONS + 1, 1), false},
        {"most formats", offer_of(1, VEXO_MAX_SECTION_FORMATS), true},
        {"one format too many", offer_of(1, VEXO_MAX_SECTION_FORMATS + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Long enough that answering a large offer never meets the session's end; ended once answered.
        auto session = Session{.seconds = 60}.start();
        ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
        CallCreateAnswerSdp(c.offer.c_str());
        if (c.answered) {
            EXPECT_TRUE(recorder_->wait([&] { return !recorder_->answers.empty(); }));
            VexoEndPlayerSession();
        }
        const auto [outcome, text] = session.get();
        const std::lock_guard lock(recorder_->mutex);
        if (c.answered) {
            EXPECT_EQ(outcome, VEXO_SESSION_DISCONNECTED);
            EXPECT_EQ(recorder_->answers.size(), 1u);
        } else {
            EXPECT_EQ(text, "Connection failed: the server's offer is not a valid SDP");
            EXPECT_TRUE(recorder_->answers.empty());
            EXPECT_EQ(recorder_->stops, 1);
        }
        recorder_->starts = 0;
        recorder_->stops = 0;
        recorder_->answers.clear();
    }
}

TEST_F(PlayerSessionTest, AFormatRepeatedInTheMLineIsAnsweredOnce) {
    // Answering each repeat with every attribute of its payload type would grow the answer with the
    // product of the two counts.
    auto session = Session{.seconds = 60}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    CallCreateAnswerSdp(offer_of(1, VEXO_MAX_SECTION_FORMATS, false).c_str());
    EXPECT_TRUE(recorder_->wait([&] { return !recorder_->answers.empty(); }));
    VexoEndPlayerSession();
    EXPECT_EQ(session.get().first, VEXO_SESSION_DISCONNECTED);
    const std::lock_guard lock(recorder_->mutex);
    ASSERT_EQ(recorder_->answers.size(), 1u);
    const auto lines = lines_of(recorder_->answers[0]);
    EXPECT_EQ(attributes(lines, "m="), std::vector<std::string>{"video 9 UDP/TLS/RTP/SAVPF 0"});
    EXPECT_EQ(attributes(lines, "a=rtpmap:"), std::vector<std::string>{"0 VP8/90000"});
}

TEST_F(PlayerSessionTest, TheSessionsDeadlinesHoldWhileTheOfferIsAnswered) {
    // The offer is already there when the session starts waiting: a passed connection time-out or an
    // end asked for by the host stops the session before an answer goes out.
    SetShouldStartSignalingFP(start_and_offer);
    EXPECT_EQ(Session{.timeout = "0"}.start().get(),
              std::pair(int32_t{VEXO_SESSION_NO_OFFER},
                        std::string("Connection failed: no answer to the server's offer within 0 s")));
    SetShouldStartSignalingFP(start_offer_and_end);
    EXPECT_EQ(Session{.seconds = 60}.start().get(),
              std::pair(int32_t{VEXO_SESSION_DISCONNECTED}, std::string("Disconnected")));
    const std::lock_guard lock(recorder_->mutex);
    EXPECT_EQ(recorder_->starts, 2);
    EXPECT_EQ(recorder_->stops, 2);
    EXPECT_TRUE(recorder_->answers.empty());
    EXPECT_TRUE(recorder_->candidates.empty());
}

TEST_F(PlayerSessionTest, KeepsABoundedNumberOfServerCandidatesAndNotesTheDropOnce) {
    const auto path =
        std::filesystem::temp_directory_path() / ("vexo_candidates_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    ::setenv("VEXO_CLIENT_TRANSCRIPT", path.c_str(), 1);
    auto session = Session{}.start();
    ASSERT_TRUE(recorder_->wait([&] { return recorder_->starts == 1; }));
    for (int i = 0; i < VEXO_MAX_REMOTE_CANDIDATES + 40; ++i) {
        CallAddIceCandidate("video0", 0,
                            ("candidate:" + std::to_string(i) + " 1 udp 1 192.0.2.1 9 typ host").c_str());
    }
    CallCreateAnswerSdp(kOffer);
    EXPECT_EQ(session.get().first, VEXO_SESSION_DISCONNECTED);
    ::unsetenv("VEXO_CLIENT_TRANSCRIPT");

    std::ifstream in(path);
    std::vector<std::string> notes;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("session ", 0) == 0) {
            notes.push_back(line);
        }
    }
    std::filesystem::remove(path);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1], "session candidates_dropped(" + std::to_string(VEXO_MAX_REMOTE_CANDIDATES) + ")");
    EXPECT_NE(notes[2].find(", " + std::to_string(VEXO_MAX_REMOTE_CANDIDATES) + ")"), std::string::npos)
        << "the session kept the bound's number of candidates: " << notes[2];
}

}  // namespace
