// A whole session on this machine: the client manager, the desktop host activity, the real native
// library and the TCP signaling client against a loopback server that plays the rendering server.
#include <gtest/gtest.h>

#include <chrono>
#include <span>

#include "client_fixture.h"
#include "platform/host/desktop_host_activity.h"
#include "runtime/client/core/tevrin_client_manager.h"
#include "runtime/client/core/tevrin_client_parameters.h"
#include "runtime/client/signaling/sample_signaling.h"
#include "runtime/wire/byte_stream.h"
#include "runtime/wire/vexo_xml_reader.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "runtime/wire/xml_reader.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;

// The mid is a word, so the checks can tell it from the media index 0, which the candidate carries
// beside it.
constexpr const char* kOffer =
    "v=0\n"
    "o=- 42 2 IN IP4 127.0.0.1\n"
    "s=-\n"
    "t=0 0\n"
    "a=group:BUNDLE video\n"
    "m=video 9 UDP/TLS/RTP/SAVPF 96\n"
    "c=IN IP4 0.0.0.0\n"
    "a=ice-ufrag:srv1\n"
    "a=ice-pwd:serverpasswordserver0000\n"
    "a=setup:actpass\n"
    "a=mid:video\n"
    "a=sendonly\n"
    "a=rtpmap:96 H264/90000\n";
constexpr const char* kServerCandidate = "candidate:1 1 udp 2122260223 127.0.0.1 50000 typ host";

std::string xml_payload(const std::function<void(tevrin::ByteStream&)>& write) {
    tevrin::MemoryStream stream;
    write(stream);
    return std::string(stream.buffer().begin(), stream.buffer().end());
}

struct ClientMessage {
    std::string root;
    std::string content;
    std::optional<std::string> mid;
    // Stays -1 for an SDP message, so it cannot be mistaken for the valid index 0.
    std::int32_t mline = -1;
};

ClientMessage parse(const std::string& payload) {
    tevrin::XmlReader reader(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
    // Name() has to be that of the root element, so the reader first steps over whatever precedes
    // it. Any root other than Sdp is then read as an ICE candidate.
    reader.MoveToContent();
    ClientMessage message{reader.Name(), {}, {}, -1};
    if (message.root == "Sdp") {
        tevrin::VexoXmlReader::ReadSdp(reader, message.content);
    } else {
        tevrin::VexoXmlReader::ReadIceCandidate(reader, message.mid, message.mline, message.content);
    }
    return message;
}

class SessionEndToEndTest : public client_test::XrFixture {
  protected:
    // A session of 0.3 seconds keeps the tests short. The activity gets the player's main-thread
    // queue, so what it posts there waits until the test steps the player.
    SessionEndToEndTest()
        : activity_(std::make_shared<host::DesktopHostActivity>(
              player().main_thread_queue(), host::DesktopHostActivityOptions{.session_seconds = 0.3})) {
        host::set_current_activity(activity_);
        // The object takes the default receiver name from a fresh options value. activity_ does
        // not override that name, so both sides agree and the end text finds the manager.
        manager_ = &create(host::DesktopHostActivityOptions{}.receiver_object)
                        .add_component<tevrin::TevrinClientManager>();
        returns_connection_ = manager_->SwitchedFromNative.connect([this] { ++returns_; });
        manager_->SetTevrinSettings(tevrin::TevrinClientParameters(
            3600, tevrin::CodecSettings::H264, false, std::make_shared<tevrin::SampleSignaling>(), "",
            tevrin::ColorSpaceSetting::Gamma, {0, 0, 0, 0, 0, 0, 1}, "", "", false, nullptr));
    }
    ~SessionEndToEndTest() override {
        // The wait comes first so that no session still uses the bridge when it is reset. The base
        // class resets it too, but only after this class's members are gone.
        activity_->wait_until_idle(10s);
        client_test::reset_bridge();  // releases the signaling object, which closes its connections
    }

    // The session's end text reaches the manager through the main-thread queue.
    void finish_session() {
        // First the activity has to be done, then frames are stepped until the queued end text has
        // raised SwitchedFromNative. A fatal assertion leaves this helper but not the test that
        // called it.
        ASSERT_TRUE(activity_->wait_until_idle(20s));
        ASSERT_TRUE(step_until([this] { return returns_ > 0; }, 10));
    }

    client_test::Transcript transcript_{data_dir() / "transcript.txt"};
    std::shared_ptr<host::DesktopHostActivity> activity_;
    tevrin::TevrinClientManager* manager_;
    int returns_ = 0;
    engine::Connection returns_connection_;
};

TEST_F(SessionEndToEndTest, ASessionAnswersTheServersOfferAndEndsDisconnected) {
    test_support::LoopbackServer server;
    // Returns while the session is still going on, which lets this thread play the server.
    manager_->StartConnection("127.0.0.1", server.port(), 15);
    EXPECT_FALSE(loader_->running()) << "the XR runtime is stopped while the native player runs";

    auto connection = server.accept();
    ASSERT_TRUE(connection);
    // Frames arrive in order, so the greeting has to be taken off before the answer can be read.
    EXPECT_EQ(connection->read_frame(), std::optional<std::string>("<Tevrin>Connected</Tevrin>"));
    ASSERT_TRUE(
        connection->write_frame(xml_payload([](auto& s) { tevrin::VexoXmlWriter::WriteSdp(kOffer, s); })));
    ASSERT_TRUE(connection->write_frame(xml_payload(
        [](auto& s) { tevrin::VexoXmlWriter::WriteIceCandidate("video", 0, kServerCandidate, s); })));

    // The answer first: many peers refuse a candidate that comes before the remote description.
    const auto first = connection->read_frame();
    const auto second = connection->read_frame();
    ASSERT_TRUE(first && second);
    const auto answer = parse(*first);
    const auto candidate = parse(*second);
    EXPECT_EQ(answer.root, "Sdp");
    // The answer repeats the offer's m-line and mid, and settles the offered actpass as active,
    // which makes the client the side that opens the DTLS connection.
    EXPECT_NE(answer.content.find("m=video 9 UDP/TLS/RTP/SAVPF 96"), std::string::npos) << answer.content;
    EXPECT_NE(answer.content.find("a=mid:video"), std::string::npos);
    EXPECT_NE(answer.content.find("a=setup:active"), std::string::npos);

    EXPECT_EQ(candidate.root, "IceCandidate");
    EXPECT_EQ(candidate.mid, std::optional<std::string>("video"));
    EXPECT_EQ(candidate.mline, 0);
    EXPECT_NE(candidate.content.find(" typ host"), std::string::npos) << candidate.content;

    EXPECT_TRUE(connection->wait_for_close()) << "the native side stops signaling when its session ends";
    finish_session();

    // Read after finish_session(), when the activity is idle and the library has written its
    // lines.
    const auto offers = transcript_.named("CallCreateAnswerSdp");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].arguments, nlohmann::json::array({kOffer}))
        << "the offer reaches the library unchanged";
    const auto remote = transcript_.named("CallAddIceCandidate");
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0].arguments, nlohmann::json::array({"video", 0, kServerCandidate}));

    EXPECT_TRUE(log_.contains("[TevrinClientManager]: Message received:Disconnected"));
    EXPECT_TRUE(loader_->running()) << "the XR runtime is restarted";
    EXPECT_EQ(returns_, 1);
    // The end text decides this flag: "Disconnected" leaves it false, while the texts beginning
    // with "Connection failed:" in the tests below set it.
    EXPECT_FALSE(manager_->Client()->HasConnectionFailed);
}

TEST_F(SessionEndToEndTest, AServerThatNeverSendsAnOfferEndsAsAFailureAfterTheTimeOut) {
    test_support::LoopbackServer server;
    // Taken before the start, so the whole time-out of 1 second lies inside the measured span.
    // Only a lower bound is checked, because a busy machine may take longer.
    const auto started = std::chrono::steady_clock::now();
    manager_->StartConnection("127.0.0.1", server.port(), 1);
    auto connection = server.accept();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->read_frame(), std::optional<std::string>("<Tevrin>Connected</Tevrin>"));
    EXPECT_TRUE(connection->wait_for_close());
    finish_session();
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);

    EXPECT_TRUE(
        log_.contains("[TevrinClientManager]: Message received:"
                      "Connection failed: no offer from the server within 1 s"));
    EXPECT_TRUE(manager_->Client()->HasConnectionFailed);
    EXPECT_TRUE(loader_->running());
    EXPECT_EQ(returns_, 1);
}

TEST_F(SessionEndToEndTest, ARefusedConnectionEndsAsAFailure) {
    const test_support::ClosedPort closed;
    manager_->StartConnection("127.0.0.1", closed.port(), 1);
    finish_session();
    EXPECT_TRUE(manager_->Client()->HasConnectionFailed);
    EXPECT_EQ(returns_, 1);
    bool refused_logged = false;
    for (const auto& line : log_.texts()) {
        // Only the start of the line is compared, because the socket error's own text follows it.
        // The |= keeps a match found in an earlier line.
        refused_logged |= line.rfind("+++> StartSignaling:\nSocketException: ", 0) == 0;
    }
    EXPECT_TRUE(refused_logged);
}

// An answer longer than a frame may carry is not sent, and the session ends as a failure rather than
// running on without one. Each '>' of the offer, sent bare, is written back escaped as "&gt;".
TEST_F(SessionEndToEndTest, AnAnswerLargerThanAFrameMayCarryEndsTheSessionAsAFailure) {
    test_support::LoopbackServer server;
    manager_->StartConnection("127.0.0.1", server.port(), 15);
    auto connection = server.accept();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->read_frame(), std::optional<std::string>("<Tevrin>Connected</Tevrin>"));
    // The bare offer is a little over 300000 bytes and gets through. The answer repeats the fmtp
    // line with every '>' grown from 1 byte to 4, about 1200000 bytes, which is over what a frame
    // may carry.
    const std::string offer = "v=0\ns=-\nt=0 0\nm=video 9 UDP/TLS/RTP/SAVPF 96\na=mid:video\na=fmtp:96 " +
                              std::string(300000, '>') + "\n";
    // Built by hand because VexoXmlWriter would escape each '>' and make the offer itself too long
    // to send.
    ASSERT_TRUE(connection->write_frame("<Sdp>" + offer + "</Sdp>"));

    EXPECT_EQ(connection->read_frame(), std::nullopt) << "nothing is sent before signaling stops";
    finish_session();
    EXPECT_TRUE(
        log_.contains("[TevrinClientManager]: Message received:"
                      "Connection failed: the answer could not be sent"));
    bool refusal_logged = false;
    for (const auto& line : log_.texts()) {
        // The size follows this prefix, so only the prefix is compared.
        refusal_logged |= line.rfind("[SampleSignaling]: Not sending the SDP: its message of ", 0) == 0;
    }
    EXPECT_TRUE(refusal_logged);
    EXPECT_TRUE(manager_->Client()->HasConnectionFailed);
}

}  // namespace
