/*
 * Runs the signaling client against a real server on the loopback interface and checks both the
 * bytes on the wire and the lines in the log. Start connects in the background and announces the
 * client; a receive loop then reads frames of a four-byte length and an XML payload and raises
 * OnSdpReceived or OnIceReceived. Sends go the other way, with candidates passing through a queue.
 * Results arrive on other threads, so the tests wait for a log line or an event before they
 * compare, and wait for the last banner when they need the full log.
 */
#include "runtime/client/signaling/sample_signaling.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"
#include "runtime/wire/signaling_test_util.h"
#include "runtime/wire/xml_reader.h"
#include "support/loopback_server.h"

namespace tevrin {
namespace {

using engine::LogLevel;
using engine::LogLine;
using signaling_test::bytes_of;
using signaling_test::frame;
using signaling_test::header;
using signaling_test::ice_document;
using signaling_test::sdp_document;
using signaling_test::wait_until;
using test_support::LoopbackConnection;
using test_support::LoopbackServer;

// The log is compared line by line with these texts, so they must match the client's wording down
// to the last character.
const std::string kConnecting = "==========> Signaling Connecting. <==========";
const std::string kConnected = "==========> Signaling Connected! <==========";
const std::string kDisconnecting = "==========> Signaling Disconnecting! <==========";
const std::string kDisconnected = "==========> Signaling Disconnected! <==========";
const std::string kWaiting = "===== Waiting for signaling messages =====";
const std::string kEndOfStream = "We have come to an end of the stream, suspected that this is now complete";

class SampleSignalingTest : public ::testing::Test {
  protected:
    // Both handlers turn their arguments into one string, so a comparison of events() covers order
    // and content together. An absent mid is written as "<absent>" to keep it apart from an empty
    // one.
    SampleSignalingTest() {
        signaling_->OnSdpReceived.subscribe([this](const std::string& sdp) { record("sdp:" + sdp); });
        signaling_->OnIceReceived.subscribe(
            [this](const std::optional<std::string>& mid, std::int32_t index, const std::string& candidate) {
                record("ice:" + mid.value_or("<absent>") + "|" + std::to_string(index) + "|" + candidate);
            });
    }

    // Starts the client against the server and returns the accepted connection after checking the
    // announcement, which comes first on the wire.
    std::unique_ptr<LoopbackConnection> start_and_accept() {
        signaling_->Start("127.0.0.1", server_.port());
        auto connection = server_.accept();
        EXPECT_TRUE(connection);
        if (connection) {
            // 30 bytes are the 4 bytes of length plus the 26 characters of the announcement.
            // Reading them here leaves the stream at the first frame that a test itself causes.
            EXPECT_EQ(connection->read_exact(30), header(26) + "<Tevrin>Connected</Tevrin>");
        }
        return connection;
    }

    bool wait_for_line(const std::string& text) {
        return wait_until([&] { return log_.contains(text); });
    }

    // Returns a copy made under the lock, since a handler may append while the test is still
    // comparing.
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }

    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    // The lines from the first occurrence of text on.
    std::vector<std::string> lines_from(const std::string& text) {
        // Searches a copy of the log; if the text is absent the result is empty, not an error.
        auto texts = log_.texts();
        auto first = std::find(texts.begin(), texts.end(), text);
        return {first, texts.end()};
    }

    // Comes before signaling_ in the class so that the capture already runs when the client logs
    // its creation line.
    engine::LogCapture log_;
    LoopbackServer server_;
    std::mutex mutex_;
    std::vector<std::string> events_;
    // Declared last: destroyed first, while the capture and the server still exist.
    std::unique_ptr<SampleSignaling> signaling_ = std::make_unique<SampleSignaling>();
};

TEST_F(SampleSignalingTest, ConnectsAnnouncesAndDeliversMessagesInOrder) {
    // Atomic because the handlers set them away from the test's own thread.
    std::atomic<bool> sdp_handler_returned{false};
    std::atomic<bool> ice_saw_sdp_done{false};
    signaling_->OnSdpReceived.subscribe([&](const std::string&) { sdp_handler_returned = true; });
    signaling_->OnIceReceived.subscribe(
        [&](const std::optional<std::string>&, std::int32_t, const std::string&) {
            // Reads the flag while the candidate is being handled: true means that the SDP handler
            // had returned by then, so the two messages were not handled side by side.
            ice_saw_sdp_done = sdp_handler_returned.load();
        });

    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // Carries a carriage return before the line feed; the handler below receives the line feed
    // alone.
    const std::string sdp = sdp_document("v=0\r\ns=-");
    const std::string ice = ice_document("audio", 1, "candidate:2 1 udp 1 192.0.2.3 9 typ host");
    // Both frames go out in one write, so the client has to split them by their lengths and not by
    // how the data arrives.
    ASSERT_TRUE(server->write(frame(sdp) + frame(ice)));
    ASSERT_TRUE(wait_until([&] { return events().size() == 2; }));
    EXPECT_EQ(events(), (std::vector<std::string>{"sdp:v=0\ns=-",
                                                  "ice:audio|1|candidate:2 1 udp 1 192.0.2.3 9 typ host"}));
    EXPECT_TRUE(ice_saw_sdp_done);

    // Closing between two frames is the regular end. Once the last banner is there the loop has
    // finished, and the whole log can be compared without more lines turning up.
    server->close();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    const std::string port = std::to_string(server_.port());
    // The waiting line appears three times: before each of the two messages and once more before
    // the read that finds the end of the stream.
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{
                                "[SampleSignaling]: Initialized Signaling Implementation",
                                "[SampleSignaling]: Start 127.0.0.1," + port,
                                kConnecting,
                                kConnected,
                                "[SampleSignaling]:\tSending connected!",
                                "[SampleSignaling]: Sent connected!",
                                kWaiting,
                                "message length: " + std::to_string(sdp.size()),
                                "parsing xml node <Sdp>",
                                kWaiting,
                                "message length: " + std::to_string(ice.size()),
                                "parsing xml node <IceCandidate>",
                                kWaiting,
                                kEndOfStream,
                                kDisconnecting,
                                kDisconnected,
                            }));
    EXPECT_TRUE(log_.texts(LogLevel::Error).empty());
}

// The four length bytes are split up as well, so neither the header nor the payload may be taken
// from a single read.
TEST_F(SampleSignalingTest, APayloadArrivingOneByteAtATimeIsAccepted) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    std::string sdp = "v=0\n";
    while (sdp.size() < 6000) {
        sdp += "a=candidate:1 1 udp 2122260223 192.0.2.1 54400 typ host\n";
    }
    const std::string bytes = frame(sdp_document(sdp));
    for (char byte : bytes) {
        ASSERT_TRUE(server->write(std::string_view(&byte, 1)));
    }
    ASSERT_TRUE(wait_until([&] { return events().size() == 1; }));
    EXPECT_EQ(events()[0], "sdp:" + sdp);
    server->close();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    // One wait for the message and one for the end of the stream: the thousands of small reads in
    // between do not start the loop over.
    EXPECT_EQ(log_.count(kWaiting), 2u);
}

struct EndingCase {
    const char* name;
    std::string bytes;  // what the server sends before it closes
    std::vector<LogLine> last_lines;
};

// Found by GoogleTest through the argument's namespace; a failing case is then shown by its name
// and not as raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleSignalingEndings : public SampleSignalingTest,
                               public ::testing::WithParamInterface<EndingCase> {};

// How the server ends the session decides the last lines; the banners always close them.
TEST_P(SampleSignalingEndings, LastLines) {
    const auto& c = GetParam();
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->write(c.bytes));
    server->close();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    auto lines = log_.lines();
    // The two banners follow the lines listed in the case, hence the + 2. Stopping here also keeps
    // the subtraction below from reaching before the first line.
    ASSERT_GE(lines.size(), c.last_lines.size() + 2);
    std::vector<LogLine> tail(lines.end() - static_cast<std::ptrdiff_t>(c.last_lines.size() + 2),
                              lines.end());
    auto expected = c.last_lines;
    expected.push_back({LogLevel::Info, kDisconnecting});
    expected.push_back({LogLevel::Info, kDisconnected});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tail[i].level, expected[i].level) << i;
        // For errors that end in a stack trace heading, the table gives just the ending; the
        // message in front of it is not compared. Other lines must match in full.
        if (expected[i].text.ends_with("\nexception stacktrace: ")) {
            EXPECT_TRUE(tail[i].text.ends_with(expected[i].text)) << tail[i].text;
        } else {
            EXPECT_EQ(tail[i].text, expected[i].text);
        }
    }
    // None of these endings may hand a message to the handlers, not even the one whose payload
    // began to arrive.
    EXPECT_TRUE(events().empty());
}

// The line feed that ends the text starts no line of its own in the log.
const std::string kStack = "\nexception stacktrace: ";

// A header cut after 2 of its 4 bytes ends like a close between frames, while a payload cut after
// the 5 characters of "<?xml" is reported as 5/52. The length is read as a signed number:
// 0xFFFFFFF0 is -16 and is refused, and 0x7FFFFFFF is 2147483647, far above the cap. Length 0 is
// inside the allowed range, so it passes that check and fails later, when there is no XML to
// parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleSignalingEndings,
    ::testing::Values(
        EndingCase{"between_frames", "", {{LogLevel::Info, kWaiting}, {LogLevel::Info, kEndOfStream}}},
        EndingCase{"inside_header",
                   header(52).substr(0, 2),
                   {{LogLevel::Info, kWaiting}, {LogLevel::Info, kEndOfStream}}},
        EndingCase{"inside_payload",
                   header(52) + "<?xml",
                   {{LogLevel::Info, "message length: 52"},
                    {LogLevel::Info, "Unable to read entire message body (5/52)! exiting receive loop"}}},
        EndingCase{
            "zero_length", header(0), {{LogLevel::Info, "message length: 0"}, {LogLevel::Error, kStack}}},
        // A refused length is named, with its cause, as a warning.
        EndingCase{"negative_length",
                   header(0xFFFFFFF0u),
                   {{LogLevel::Info, "message length: -16"},
                    {LogLevel::Warning,
                     "[SampleSignaling]: Signaling ended: Refused message length -16 (allowed: 0 "
                     "to 1048576)."}}},
        EndingCase{"oversized_length",
                   header(0x7FFFFFFFu),
                   {{LogLevel::Info, "message length: 2147483647"},
                    {LogLevel::Warning,
                     "[SampleSignaling]: Signaling ended: Refused message length 2147483647 "
                     "(allowed: 0 to 1048576)."}}},
        EndingCase{"unknown_root",
                   frame("<Offer>x</Offer>"),
                   {{LogLevel::Info, "parsing xml node <Offer>"},
                    {LogLevel::Error, "Unexpected token. XML message cannot be parsed."}}},
        EndingCase{"bad_mline_index",
                   frame(R"(<IceCandidate sdp-mid="0" mline-index="x">c</IceCandidate>)"),
                   {{LogLevel::Info, "parsing xml node <IceCandidate>"}, {LogLevel::Error, kStack}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SampleSignalingTest, StopEndsAPendingRead) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // The line is logged just before a read, so Stop meets the loop while it waits for data and
    // not while it is still connecting.
    ASSERT_TRUE(wait_for_line(kWaiting));
    signaling_->Stop();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    EXPECT_TRUE(server->wait_for_close());
    const auto tail = lines_from(kWaiting);
    EXPECT_EQ(tail.back(), kDisconnected);
    EXPECT_TRUE(log_.texts(LogLevel::Warning).empty()) << "a Stop was asked for: no warning";
}

// The failure line must be the last one: no banner for a connection that was never made, and no
// announcement.
TEST_F(SampleSignalingTest, ARefusedConnectionIsLoggedAndNothingFollows) {
    test_support::ClosedPort closed;
    signaling_->Start("127.0.0.1", closed.port());
    const std::string failure = "+++> StartSignaling:\nSocketException: Connection refused";
    ASSERT_TRUE(wait_for_line(failure));
    EXPECT_EQ(lines_from(kConnecting), (std::vector<std::string>{kConnecting, failure}));
}

// Start takes a numeric address and throws to its caller for anything else, "1.2.3" with its three
// parts included. The call is logged before the check, so the refused host can be found in the
// log, and the server sees no connection attempt.
TEST_F(SampleSignalingTest, AHostNameIsRefusedAtOnce) {
    EXPECT_THROW(signaling_->Start("localhost", server_.port()), std::invalid_argument);
    EXPECT_EQ(log_.texts().back(), "[SampleSignaling]: Start localhost," + std::to_string(server_.port()));
    EXPECT_FALSE(server_.has_pending_client());
    EXPECT_THROW(signaling_->Start("", 1), std::invalid_argument);
    EXPECT_THROW(signaling_->Start("1.2.3", 1), std::invalid_argument);
}

// Unlike a bad host, a bad port does not make Start throw. The failure shows up in the log twice,
// first as an error and then as an info line, so the test waits for the second before it compares.
TEST_F(SampleSignalingTest, APortAboveTheRangeFailsInTheConnectStep) {
    signaling_->Start("127.0.0.1", 70000);
    const std::string message = "The port 70000 is outside the range 0 to 65535.";
    ASSERT_TRUE(wait_until([&] { return log_.count(message) == 2; }));
    EXPECT_EQ(log_.lines().back(), (LogLine{LogLevel::Info, message}));
    EXPECT_TRUE(log_.contains(LogLevel::Error, message));
    EXPECT_FALSE(log_.mentions(kConnected));
}

// A listener whose accept queue is full: connecting to it waits for the server's answer.
class FullListener {
  public:
    FullListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the system choose a free one; getsockname then writes the
        // chosen port back into this address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        ::listen(fd_, 0);
        port_ = ntohs(address.sin_port);
        // Takes up the room in the accept queue, which a backlog of 0 keeps as small as possible.
        // Nothing accepts this connection, so the place stays taken and the next client is left
        // waiting.
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~FullListener() {
        ::close(filler_);
        ::close(fd_);
    }
    std::uint16_t port() const { return port_; }

  private:
    int fd_;
    int filler_;
    std::uint16_t port_;
};

TEST_F(SampleSignalingTest, StopEndsAPendingConnect) {
    FullListener listener;
    signaling_->Start("127.0.0.1", listener.port());
    ASSERT_TRUE(wait_for_line(kConnecting));
    signaling_->Stop();
    // The text goes on after the colon with a part that is not pinned here, so only its beginning
    // is compared.
    ASSERT_TRUE(wait_until([&] {
        return log_.texts().back().starts_with(
            "+++> StartSignaling:\nObjectDisposedException: tcp listener was shut down while waiting for "
            "connections: ");
    }));
    EXPECT_FALSE(log_.mentions(kConnected));
}

// Destruction gives a different message from Stop: a cancelled task instead of a closed listener.
// The line is expected as soon as reset() returns, without polling, so the destructor has to wait
// until the connect step has ended and logged.
TEST_F(SampleSignalingTest, DestroyingTheClientCancelsAPendingConnect) {
    FullListener listener;
    signaling_->Start("127.0.0.1", listener.port());
    ASSERT_TRUE(wait_for_line(kConnecting));
    signaling_.reset();
    EXPECT_EQ(
        log_.texts().back(),
        "+++> StartSignaling:\nTaskCanceledException: Connecting to signaling server cancelled by the user.");
}

std::string big_text(char fill, std::size_t size) {
    return std::string(size, fill);
}

TEST_F(SampleSignalingTest, QueuedCandidatesGoOutInOrderAndFramesNeverInterleave) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // Large enough that each frame takes several socket writes.
    const std::string c1 = big_text('1', 300000), c2 = big_text('2', 300000), c3 = big_text('3', 300000);
    const std::string sdp = big_text('s', 300000);
    // Handed over without waiting in between, so several large sends are under way together.
    signaling_->SendIceCandidate("0", 0, c1);
    signaling_->SendIceCandidate("0", 1, c2);
    signaling_->SendSdp(sdp);
    signaling_->SendIceCandidate("0", 2, c3);

    std::vector<std::string> candidates;
    bool sdp_seen = false;
    for (int i = 0; i < 4; ++i) {
        const auto payload = server->read_frame();
        ASSERT_TRUE(payload);
        // The SDP does not pass through the candidates' queue, so it is accepted at any place
        // among the four frames. The candidates are collected apart, and their order alone is
        // compared. Frames mixed on the wire would fail here or below, as each payload is compared
        // in full.
        if (*payload == sdp_document(sdp)) {
            sdp_seen = true;
            continue;
        }
        candidates.push_back(*payload);
    }
    EXPECT_TRUE(sdp_seen);
    EXPECT_EQ(candidates, (std::vector<std::string>{ice_document("0", 0, c1), ice_document("0", 1, c2),
                                                    ice_document("0", 2, c3)}));
    EXPECT_TRUE(signaling_->WaitForQueuedSends(test_support::kLoopbackTimeout));
}

// The worked examples as the server receives them: the length bytes, then the payload.
TEST_F(SampleSignalingTest, FramesOnTheWireCarryTheirLengthBytes) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    signaling_->SendSdp("v=0");
    // The length is sent with its highest byte first: 0x34 is 52, the size of the whole XML
    // document and not of the three characters "v=0". The four length bytes are not counted in it.
    EXPECT_EQ(server->read_exact(4 + 52), std::string("\0\0\0\x34", 4) + sdp_document("v=0"));
    signaling_->SendIceCandidate("0", 0, "candidate:1");
    // 0x6A is 106, again the size of the document that surrounds the candidate.
    EXPECT_EQ(server->read_exact(4 + 106),
              std::string("\0\0\0\x6A", 4) + ice_document("0", 0, "candidate:1"));
}

TEST_F(SampleSignalingTest, AFailedQueuedSendCancelsTheLaterCandidates) {
    // No connection yet: this send fails, and with it every candidate queued after it. Waited for, so it
    // cannot meet the connection made next.
    signaling_->SendIceCandidate("0", 0, "early");
    ASSERT_TRUE(signaling_->WaitForQueuedSends(test_support::kLoopbackTimeout));
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // The connection is up by now, yet these two are dropped as well: a later Start does not
    // repair the queue.
    signaling_->SendIceCandidate("0", 1, "later");
    signaling_->SendIceCandidate("0", 2, "later still");
    ASSERT_TRUE(signaling_->WaitForQueuedSends(test_support::kLoopbackTimeout));
    // Does not depend on the queue, so it still reaches the server, and as the first frame, which
    // proves that no candidate went out before it.
    signaling_->SendSdp("still sent");
    EXPECT_EQ(server->read_frame(), sdp_document("still sent"));
    signaling_->Stop();
    // The end of the stream directly after the SDP shows that no candidate followed it either.
    EXPECT_EQ(server->read_frame(), std::nullopt);
    EXPECT_TRUE(log_.texts(LogLevel::Error).empty());
}

// Covers the time before Start and the time after Stop. In both, a send returns without an
// exception, and the message is dropped instead of being kept for the next connection.
TEST_F(SampleSignalingTest, SendsWithoutAConnectionSendNothingAndLogNothing) {
    signaling_->SendSdp("before start");
    signaling_->SendIceCandidate("0", 0, "c");
    ASSERT_TRUE(signaling_->WaitForQueuedSends(test_support::kLoopbackTimeout));
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    signaling_->SendSdp("first after start");
    EXPECT_EQ(server->read_frame(), sdp_document("first after start"));

    signaling_->Stop();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    // Taken after the last banner, when the loop has nothing more to log, so a higher count later
    // could come only from the send.
    const auto count = log_.lines().size();
    signaling_->SendSdp("after stop");
    EXPECT_EQ(server->read_frame(), std::nullopt);
    EXPECT_EQ(log_.lines().size(), count);
}

TEST_F(SampleSignalingTest, AnSdpTheWriterRefusesIsNotSent) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // The character 1 is not allowed in XML 1.0, so no document can be written for this text. The
    // call does not throw, and the first frame the server reads is the one for "good".
    signaling_->SendSdp("bad\x01");
    signaling_->SendSdp("good");
    EXPECT_EQ(server->read_frame(), sdp_document("good"));
}

TEST_F(SampleSignalingTest, StartingAgainMakesANewConnectionAndTheOldOneKeepsReading) {
    // Kept open on purpose: a second Start must neither close this connection nor end its receive
    // loop.
    auto first = start_and_accept();
    ASSERT_TRUE(first);
    auto second = start_and_accept();
    ASSERT_TRUE(second);
    // Sends go to the newest connection.
    signaling_->SendSdp("to the second");
    EXPECT_EQ(second->read_frame(), sdp_document("to the second"));
    ASSERT_TRUE(first->write(frame(sdp_document("from the first"))));
    ASSERT_TRUE(wait_until([&] { return events().size() == 1; }));
    EXPECT_EQ(events()[0], "sdp:from the first");
    // Stop closes only the current one.
    signaling_->Stop();
    EXPECT_TRUE(second->wait_for_close());
    // After Stop the client has no current connection for sending, but the first one still
    // delivers what its server writes.
    ASSERT_TRUE(first->write(frame(sdp_document("still here"))));
    ASSERT_TRUE(wait_until([&] { return events().size() == 2; }));
}

TEST_F(SampleSignalingTest, AResetConnectionEndsTheLoopWithBanners) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    ASSERT_TRUE(wait_for_line(kWaiting));
    // Aborts the connection instead of closing it in order, so the pending read fails and does not
    // report an end of stream.
    server->reset();
    ASSERT_TRUE(wait_for_line(kDisconnected));
    EXPECT_FALSE(log_.mentions(kEndOfStream));
    const auto warnings = log_.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "the reset is named";
    // The system's own text is looked up and not written out, as its wording differs between
    // platforms.
    EXPECT_EQ(warnings[0], "[SampleSignaling]: Signaling ended: the connection failed: " +
                               std::error_code(ECONNRESET, std::system_category()).message());
}

// Peer-chosen text inside a log line keeps to that line: a reference to a line feed in the m-line index
// would otherwise start a forged line of its own.
TEST_F(SampleSignalingTest, ControlCharactersTheServerChoseAreEscapedInTheLog) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->write(frame(
        R"(<IceCandidate sdp-mid="0" mline-index="1&#xA;[error] forged&#xD;&#x85;&#x9;">c</IceCandidate>)")));
    ASSERT_TRUE(wait_for_line(kDisconnected));
    const auto errors = log_.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "The mline-index value '1\\n[error] forged\\r\\u0085\\t' is not a decimal number.\nexception "
              "stacktrace: ")
        << "the system's own line breaks stay";
}

// The answer goes out before the candidates handed over after it, however large it is.
TEST_F(SampleSignalingTest, AnSdpLeavesBeforeTheCandidatesHandedOverAfterIt) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // Large enough to need several writes, which gives a candidate handed over right behind it the
    // chance to overtake if sends were not kept in order. Five rounds repeat that chance.
    const std::string sdp = big_text('s', 600000);
    for (int round = 0; round < 5; ++round) {
        signaling_->SendSdp(sdp);
        signaling_->SendIceCandidate("0", round, "candidate:" + std::to_string(round));
        EXPECT_EQ(server->read_frame(), sdp_document(sdp)) << round;
        EXPECT_EQ(server->read_frame(), ice_document("0", round, "candidate:" + std::to_string(round)))
            << round;
    }
}

// What the client sends keeps to the cap it holds the server to: a longer message is refused, named in
// the log, and never reaches the wire.
TEST_F(SampleSignalingTest, AMessageLargerThanAFrameMayCarryIsRefusedAndNotSent) {
    auto server = start_and_accept();
    ASSERT_TRUE(server);
    // Room left for the text once the tags are counted. The document for "v=0" has 52 bytes, so
    // the frame around a text takes 49, and 1048576 - 49 leaves 1048527.
    const std::size_t fits = static_cast<std::size_t>(kMaxPayloadLength) - (sdp_document("x").size() - 1);
    // One character too many gives a document of 1048577 bytes, the size named in the first error
    // below. The refusal reaches the caller as an exception, even for a candidate, which otherwise
    // just joins the queue.
    EXPECT_THROW(signaling_->SendSdp(big_text('s', fits + 1)), std::length_error);
    // A candidate's document has more around its text than an SDP's, so a text that just fits an
    // SDP is too long here. In the call after this one each '<' grows to at least four bytes, as
    // in "&lt;", which turns half the room into about twice the cap.
    EXPECT_THROW(signaling_->SendIceCandidate("0", 0, big_text('c', fits)), std::length_error);
    // Escaping grows the message past the cap even though the text alone fits.
    EXPECT_THROW(signaling_->SendSdp(big_text('<', fits / 2)), std::length_error);
    // Exactly at the cap, so the limit itself is allowed. It also shows that the three refusals
    // left the connection usable and put no bytes on the wire ahead of this frame.
    signaling_->SendSdp(big_text('s', fits));
    EXPECT_EQ(server->read_frame(), sdp_document(big_text('s', fits)))
        << "the largest message still goes out";

    const auto errors = log_.texts(LogLevel::Error);
    // One line for each of the three refused sends, and none for the message that went out.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[SampleSignaling]: Not sending the SDP: its message of " +
                             std::to_string(kMaxPayloadLength + 1) +
                             " bytes is larger than the 1048576 bytes a frame may carry.");
    EXPECT_EQ(errors[1].rfind("[SampleSignaling]: Not sending the ICE candidate: ", 0), 0u) << errors[1];
}

}  // namespace
}  // namespace tevrin
