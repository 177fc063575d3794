/*
 * Feeds framed byte streams to a SignalingReceiver and checks three results: the log lines, the
 * events raised and the way the run ended. The receive helper drives the calls in order: Begin,
 * one Receive per piece, then EndOfStream if the receiver is still running. A table of streams
 * goes through it whole, cut once at each offset, and byte by byte. Separate tests cover the
 * largest payload and a handler that throws.
 */
#include "runtime/wire/signaling_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "recording_signaling.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "signaling_test_util.h"

namespace tevrin {
namespace {

using engine::LogLevel;
using engine::LogLine;
using signaling_test::bytes_of;
using signaling_test::frame;
using signaling_test::header;
using signaling_test::ice_document;
using signaling_test::RecordingSignaling;
using signaling_test::sdp_document;
using signaling_test::text_of;

// Logged before the first frame and again after each frame that was handled, so a good frame is
// followed by another of these.
const LogLine kWaiting{LogLevel::Info, "===== Waiting for signaling messages ====="};
const LogLine kEndOfStream{LogLevel::Info,
                           "We have come to an end of the stream, suspected that this is now complete"};
// A parse failure: the error's own message, then the empty stack.
const LogLine kParseError{LogLevel::Error, "*\nexception stacktrace: "};

LogLine length_line(std::size_t length) {
    return {LogLevel::Info, "message length: " + std::to_string(length)};
}
LogLine parsing(const std::string& name) {
    return {LogLevel::Info, "parsing xml node <" + name + ">"};
}

// Eof means the bytes ran out while the receiver was still running, Stopped that Receive returned
// false, and Error that Receive threw.
enum class End { Eof, Stopped, Error };

struct Received {
    std::vector<LogLine> lines;
    std::vector<std::string> events;
    End end = End::Eof;
};

// Feeds stream to a receiver in pieces cut at the given offsets, then ends the stream if it still runs.
Received receive(const std::string& stream, const std::vector<std::size_t>& cuts) {
    // Must exist before Begin so that no line is missed.
    engine::LogCapture log;
    RecordingSignaling signaling;
    SignalingReceiver receiver(signaling);
    Received run;
    receiver.Begin();
    std::size_t from = 0;
    // The stream's size closes the list, so cuts of {3} on ten bytes give the pieces 0-3 and 3-10,
    // and no cuts give a single piece. Cuts must be in ascending order, because each piece starts
    // where the last one ended.
    std::vector<std::size_t> ends = cuts;
    ends.push_back(stream.size());
    bool running = true;
    for (std::size_t to : ends) {
        try {
            running = receiver.Receive(bytes_of(std::string_view(stream).substr(from, to - from)));
        } catch (const std::exception&) {
            // After a throw the remaining pieces are not delivered and the end of the stream is
            // not announced; the same goes for a receiver that stopped by itself.
            run.end = End::Error;
            break;
        }
        from = to;
        if (!running) {
            run.end = End::Stopped;
            break;
        }
    }
    if (run.end == End::Eof) {
        receiver.EndOfStream();
    }
    run.lines = log.lines();
    run.events = signaling.events();
    return run;
}

// An expected text that starts with '*' matches by its ending alone, for messages whose exact
// wording should not be pinned. The strict size comparison demands at least one character in place
// of the star, so an empty error message fails.
bool line_matches(const LogLine& actual, const LogLine& expected) {
    if (actual.level != expected.level) {
        return false;
    }
    if (!expected.text.empty() && expected.text.front() == '*') {
        const std::string_view suffix = std::string_view(expected.text).substr(1);
        return actual.text.size() > suffix.size() && actual.text.ends_with(suffix);
    }
    return actual.text == expected.text;
}

void expect_lines(const std::vector<LogLine>& actual, const std::vector<LogLine>& expected) {
    // The sizes must agree before the loop indexes both lists. A fatal failure here leaves only
    // this helper, and the calling test goes on to check events and end.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(line_matches(actual[i], expected[i]))
            << "line " << i << ": " << actual[i].text << " / expected " << expected[i].text;
    }
}

// One stream with its expected outcome. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct StreamCase {
    const char* name;
    std::string stream;
    std::vector<LogLine> lines;
    std::vector<std::string> events;
    End end;
};

// Given with CRLF, but the writer turns that into LF, so the expected event is "v=0\na=x".
const std::string kSdp = sdp_document("v=0\r\na=x");
const std::string kIce = ice_document("0", 1, "candidate:1 1 UDP 1 192.0.2.1 9 typ host");
const std::string kUnknown = R"(<?xml version="1.0"?><Hello>x</Hello>)";
const std::string kBadIndex = R"(<IceCandidate sdp-mid="0" mline-index="one">c</IceCandidate>)";
const std::string kNoIndex = R"(<IceCandidate sdp-mid="0">c</IceCandidate>)";
const std::string kNoMid = R"(<IceCandidate mline-index="2">c</IceCandidate>)";
const std::string kDoctype = R"(<!DOCTYPE Sdp [<!ENTITY a "b">]><Sdp>&a;</Sdp>)";

// The length is logged before it is judged, so refused lengths still leave a line. It is read as a
// signed 32-bit number: 0xFFFFFFFF shows as -1 and 0x80000000 as -2147483648. An oversized length
// fails on the header, without waiting for the payload to arrive.
std::vector<StreamCase> stream_cases() {
    // An end inside the header is reported like an end between frames, while an end inside the
    // payload gives a count: 14 bytes of a frame are 4 of header and 10 of payload, hence
    // "10/size". Where a case has a second frame after a failing one, that frame must leave no
    // trace. An unknown root is the one case that stops the loop without throwing.
    return {
        {"sdp_then_ice_then_end_between_frames",
         frame(kSdp) + frame(kIce),
         {kWaiting, length_line(kSdp.size()), parsing("Sdp"), kWaiting, length_line(kIce.size()),
          parsing("IceCandidate"), kWaiting, kEndOfStream},
         {"sdp:v=0\na=x", "ice:0|1|candidate:1 1 UDP 1 192.0.2.1 9 typ host"},
         End::Eof},
        {"end_inside_header",
         frame(kSdp) + header(52).substr(0, 2),
         {kWaiting, length_line(kSdp.size()), parsing("Sdp"), kWaiting, kEndOfStream},
         {"sdp:v=0\na=x"},
         End::Eof},
        {"end_inside_payload",
         frame(kIce).substr(0, 14),
         {kWaiting,
          length_line(kIce.size()),
          {LogLevel::Info, "Unable to read entire message body (10/" + std::to_string(kIce.size()) +
                               ")! exiting receive loop"}},
         {},
         End::Eof},
        {"end_right_after_header",
         header(52),
         {kWaiting,
          length_line(52),
          {LogLevel::Info, "Unable to read entire message body (0/52)! exiting receive loop"}},
         {},
         End::Eof},
        {"empty_stream", "", {kWaiting, kEndOfStream}, {}, End::Eof},
        {"zero_length", header(0) + frame(kSdp), {kWaiting, length_line(0), kParseError}, {}, End::Error},
        {"negative_length",
         header(0xFFFFFFFFu) + frame(kSdp),
         {kWaiting, {LogLevel::Info, "message length: -1"}},
         {},
         End::Error},
        {"top_bit_length",
         header(0x80000000u),
         {kWaiting, {LogLevel::Info, "message length: -2147483648"}},
         {},
         End::Error},
        {"oversized_length",
         header(1024 * 1024 + 1) + "<Sdp>",
         {kWaiting, length_line(1024 * 1024 + 1)},
         {},
         End::Error},
        {"unknown_root_stops_the_loop",
         frame(kUnknown) + frame(kSdp),
         {kWaiting,
          length_line(kUnknown.size()),
          parsing("Hello"),
          {LogLevel::Error, "Unexpected token. XML message cannot be parsed."}},
         {},
         End::Stopped},
        {"non_numeric_mline_index",
         frame(kBadIndex),
         {kWaiting, length_line(kBadIndex.size()), parsing("IceCandidate"), kParseError},
         {},
         End::Error},
        {"missing_mline_index",
         frame(kNoIndex),
         {kWaiting, length_line(kNoIndex.size()), parsing("IceCandidate"), kParseError},
         {},
         End::Error},
        {"absent_mid",
         frame(kNoMid),
         {kWaiting, length_line(kNoMid.size()), parsing("IceCandidate"), kWaiting, kEndOfStream},
         {"ice:<absent>|2|c"},
         End::Eof},
        {"child_element",
         frame("<Sdp>a<b/></Sdp>"),
         {kWaiting, length_line(16), parsing("Sdp"), kParseError},
         {},
         End::Error},
        {"cdata_sdp",
         frame("<Sdp><![CDATA[a<b>&c]]></Sdp>"),
         {kWaiting, length_line(29), parsing("Sdp"), kWaiting, kEndOfStream},
         {"sdp:a<b>&c"},
         End::Eof},
        {"not_utf8",
         frame("<Sdp>\xC3\x28</Sdp>"),
         {kWaiting, length_line(13), parsing("Sdp"), kParseError},
         {},
         End::Error},
        {"not_xml", frame("hello"), {kWaiting, length_line(5), kParseError}, {}, End::Error},
        {"doctype", frame(kDoctype), {kWaiting, length_line(kDoctype.size()), kParseError}, {}, End::Error},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase. Failures then show the case name, not a dump of the struct.
void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

class ReceiverStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ReceiverStreams, WholeStream) {
    const auto& c = GetParam();
    const Received run = receive(c.stream, {});
    expect_lines(run.lines, c.lines);
    EXPECT_EQ(run.events, c.events);
    EXPECT_EQ(run.end, c.end);
}

// However the bytes are cut into reads, the same lines and events come out.
TEST_P(ReceiverStreams, SplitAtEveryOffset) {
    const auto& c = GetParam();
    const Received whole = receive(c.stream, {});
    std::vector<std::size_t> every_byte;
    // Running from 1 to size - 1 keeps both pieces non-empty. The empty stream skips the loop, and
    // its last run equals the whole one.
    for (std::size_t k = 1; k < c.stream.size(); ++k) {
        every_byte.push_back(k);
        const Received split = receive(c.stream, {k});
        // Compared exactly with the uncut run, so even the error wording that the table leaves
        // open may not depend on the cuts.
        ASSERT_EQ(split.lines, whole.lines) << "split at " << k;
        ASSERT_EQ(split.events, whole.events) << "split at " << k;
        ASSERT_EQ(split.end, whole.end) << "split at " << k;
    }
    const Received bytewise = receive(c.stream, every_byte);
    EXPECT_EQ(bytewise.lines, whole.lines);
    EXPECT_EQ(bytewise.events, whole.events);
    EXPECT_EQ(bytewise.end, whole.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceiverStreams, ::testing::ValuesIn(stream_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SignalingReceiver, LargestAcceptedPayloadArrivesInManyPieces) {
    // The declaration, "<Sdp>" and "</Sdp>" take 49 bytes.
    const std::string sdp(kMaxPayloadLength - 49, 'a');
    const std::string payload = sdp_document(sdp);
    // Guards the 49 (38 for the declaration, 5 and 6 for the tags): if the writer's output
    // changes, the test fails here and not by missing the limit.
    ASSERT_EQ(payload.size(), static_cast<std::size_t>(kMaxPayloadLength));
    const std::string stream = frame(payload);
    std::vector<std::size_t> cuts;
    // The payload spans many reads, so the receiver has to carry a partial body from one call to
    // the next.
    for (std::size_t k = 1000; k < stream.size(); k += 1000) {
        cuts.push_back(k);
    }
    const Received run = receive(stream, cuts);
    ASSERT_EQ(run.events.size(), 1u);
    // The recorder's "sdp:" prefix accounts for the 4.
    EXPECT_EQ(run.events[0].size(), 4 + sdp.size());
    EXPECT_EQ(run.end, End::Eof);
}

TEST(SignalingReceiver, AThrowingHandlerEndsTheLoopAndStopsTheRaise) {
    engine::LogCapture log;
    RecordingSignaling signaling;  // its own recorder runs first
    bool later_ran = false;
    signaling.OnSdpReceived.subscribe([](const std::string&) { throw std::runtime_error("handler broke"); });
    signaling.OnSdpReceived.subscribe([&](const std::string&) { later_ran = true; });
    SignalingReceiver receiver(signaling);
    receiver.Begin();
    // Both frames arrive in one call. The exception must leave Receive during the first, so the
    // second is never raised.
    EXPECT_THROW(receiver.Receive(bytes_of(frame(kSdp) + frame(kSdp))), std::runtime_error);
    EXPECT_FALSE(later_ran);
    // The single event is the first frame's, recorded before the throwing handler ran.
    EXPECT_EQ(signaling.events().size(), 1u);
    EXPECT_EQ(log.lines().back(), (LogLine{LogLevel::Error, "handler broke\nexception stacktrace: "}));
}

}  // namespace
}  // namespace tevrin
