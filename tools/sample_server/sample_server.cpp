/*
 * Plays the server side of one signaling exchange over loopback TCP on a single thread. serve()
 * opens the port, reports it, then runs one coroutine on an io_context until no work is left. The
 * coroutine accepts a client, checks its announcement, sends the offer and candidates as
 * length-prefixed XML frames, and reads frames until the connection ends. Two timers bound its
 * waits by closing the socket it waits on. What happened, including the error of a failed session,
 * gathers in one Summary.
 */
#include "sample_server.h"

#include <asio.hpp>

#include <array>
#include <span>

#include "runtime/wire/byte_stream.h"
#include "runtime/wire/frame.h"
#include "runtime/wire/vexo_xml_reader.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "runtime/wire/xml_reader.h"

namespace sample_server {

namespace {

using asio::ip::tcp;

// The messages of both sides share one XML form, so the client's writer also writes the server's.
std::vector<std::uint8_t> frame(const std::function<void(tevrin::ByteStream&)>& write) {
    tevrin::MemoryStream stream(1024);
    // Leaves room for the header, because the length is known only once the body is written. A
    // 20-byte body ends at position 24: the copy is cut to 24 bytes and the header gets 24 - 4 =
    // 20.
    stream.set_position(tevrin::kFrameHeaderSize);
    write(stream);
    auto bytes = stream.buffer();
    bytes.resize(stream.position());
    const auto length = static_cast<std::int32_t>(bytes.size() - tevrin::kFrameHeaderSize);
    // The span has a fixed extent, so the literal 4 must equal kFrameHeaderSize; change them
    // together.
    tevrin::write_frame_header(std::span<std::uint8_t, tevrin::kFrameHeaderSize>(bytes.data(), 4), length);
    return bytes;
}

// Works on its own copy, for log lines: each line break character becomes one space, so "\r\n"
// turns into two.
std::string one_line(std::string text) {
    for (auto& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// Keeps the options and the log callback by reference, so both must outlive it. The timer handlers
// capture `this`, so the object must also stay in place until io.run() has returned.
class Session {
  public:
    Session(asio::io_context& io, const Options& options, const std::function<void(const std::string&)>& log)
        : options_(options), log_(log), acceptor_(io), accept_timer_(io), hold_timer_(io), socket_(io) {}

    // Must come before run(), which accepts on the acceptor opened here. The port is read back
    // from the socket because a requested port of 0 lets the system choose one.
    std::uint16_t listen() {
        const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), options_.port);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen();
        return acceptor_.local_endpoint().port();
    }

    // Catches what serve() throws and keeps it in the summary, since the coroutine is spawned
    // detached and an exception leaving it would be dropped.
    asio::awaitable<void> run() {
        try {
            co_await serve();
        } catch (const std::exception& error) {
            summary_.error = error.what();
            log_(std::string("error: ") + error.what());
        }
        // A pending hold timer would keep io.run() from returning until it expired, long after the
        // client had left. Cancelling one that was not started does nothing.
        hold_timer_.cancel();
        asio::error_code ignored;
        socket_.close(ignored);
        acceptor_.close(ignored);
    }

    const Summary& summary() const { return summary_; }

  private:
    asio::awaitable<void> serve() {
        accept_timer_.expires_after(options_.accept_timeout);
        // Closing the acceptor fails the pending accept, which then throws in the coroutine and
        // ends up as the summary's error. Cancelling the timer calls this handler with an error
        // set, so it does nothing.
        accept_timer_.async_wait([this](asio::error_code error) {
            if (!error) {
                log_("no client connected in time");
                asio::error_code ignored;
                acceptor_.close(ignored);
            }
        });
        socket_ = co_await acceptor_.async_accept(asio::use_awaitable);
        accept_timer_.cancel();
        const auto peer = socket_.remote_endpoint();
        log_("client connected from " + peer.address().to_string() + ":" + std::to_string(peer.port()));

        // The session's whole life is bounded: closing the socket ends any pending read.
        hold_timer_.expires_after(options_.hold);
        // The hold time starts at the accept, so the wait for the announcement counts against it
        // too.
        hold_timer_.async_wait([this](asio::error_code error) {
            if (!error) {
                log_("session time is up, closing");
                asio::error_code ignored;
                socket_.shutdown(tcp::socket::shutdown_both, ignored);
                socket_.close(ignored);
            }
        });

        const auto announcement = co_await read_frame();
        // A connection that ends before a whole frame arrives takes the same path as a wrong
        // message: no offer is sent and `announced` stays false.
        if (!announcement || *announcement != tevrin::kConnectedMessage) {
            throw std::runtime_error("expected the client's announcement first");
        }
        summary_.announced = true;
        log_("client announced itself");

        co_await write(frame([](tevrin::ByteStream& s) { tevrin::VexoXmlWriter::WriteSdp(offer_sdp(), s); }));
        log_("sent the SDP offer (" + std::to_string(offer_sdp().size()) + " bytes, one video section)");
        for (const auto& candidate : server_candidates()) {
            co_await write(frame([&](tevrin::ByteStream& s) {
                tevrin::VexoXmlWriter::WriteIceCandidate(candidate.mid.value_or(""), candidate.mline_index,
                                                         candidate.candidate, s);
            }));
            log_("sent candidate: " + candidate.candidate);
        }

        // The loop tests the optional, not the string, so a frame with an empty payload does not
        // end it.
        while (auto payload = co_await read_frame()) {
            take(*payload);
        }
        log_(summary_.client_closed ? "client closed the connection" : "connection closed");
    }

    // A frame's payload, or nothing when the connection ended.
    asio::awaitable<std::optional<std::string>> read_frame() {
        std::array<std::uint8_t, tevrin::kFrameHeaderSize> header{};
        asio::error_code error;
        // redirect_error stores a failure in `error` instead of throwing, so a client that leaves
        // ends the session normally, whereas a failed write() throws.
        co_await asio::async_read(socket_, asio::buffer(header),
                                  asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            // Only an end of stream while reading a header counts as the client closing; a reset
            // leaves this false, and an end inside a payload does not set it.
            summary_.client_closed = error == asio::error::eof;
            co_return std::nullopt;
        }
        const std::int32_t length = tevrin::read_frame_header(header);
        // Checked before the allocation: a length of -1 cast to size_t would become the largest
        // possible size.
        if (length < 0 || length > tevrin::kMaxPayloadLength) {
            throw std::runtime_error("refused a frame of length " + std::to_string(length));
        }
        std::string payload(static_cast<std::size_t>(length), '\0');
        co_await asio::async_read(socket_, asio::buffer(payload),
                                  asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            co_return std::nullopt;
        }
        co_return payload;
    }

    // Holds the bytes by reference across the suspension. Callers pass a temporary, which lives
    // until their whole co_await expression has finished.
    asio::awaitable<void> write(const std::vector<std::uint8_t>& bytes) {
        co_await asio::async_write(socket_, asio::buffer(bytes), asio::use_awaitable);
    }

    // Sorts a client message by its root element. A second Sdp replaces the earlier answer, while
    // candidates add up in order of arrival.
    void take(const std::string& payload) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(payload.data());
        tevrin::XmlReader reader(std::span<const std::uint8_t>(data, payload.size()));
        reader.MoveToContent();
        if (reader.Name() == "Sdp") {
            std::string sdp;
            tevrin::VexoXmlReader::ReadSdp(reader, sdp);
            log_("received the SDP answer (" + std::to_string(sdp.size()) + " bytes): " + one_line(sdp));
            // Moved only after the log line has read it; the summary keeps the original line
            // breaks.
            summary_.answer = std::move(sdp);
        } else if (reader.Name() == "IceCandidate") {
            Candidate candidate;
            tevrin::VexoXmlReader::ReadIceCandidate(reader, candidate.mid, candidate.mline_index,
                                                    candidate.candidate);
            log_("received candidate (mid " + candidate.mid.value_or("none") + ", m-line " +
                 std::to_string(candidate.mline_index) + "): " + candidate.candidate);
            summary_.candidates.push_back(std::move(candidate));
        } else {
            log_("ignored a message with root <" + reader.Name() + ">");
        }
    }

    const Options& options_;
    const std::function<void(const std::string&)>& log_;
    tcp::acceptor acceptor_;
    asio::steady_timer accept_timer_;
    asio::steady_timer hold_timer_;
    tcp::socket socket_;
    Summary summary_;
};

}  // namespace

// The section's a=mid:0 is also named by the BUNDLE group and by server_candidates(), so the three
// must change together.
std::string offer_sdp() {
    return "v=0\n"
           "o=- 7215327451383229915 2 IN IP4 127.0.0.1\n"
           "s=-\n"
           "t=0 0\n"
           "a=group:BUNDLE 0\n"
           "m=video 9 UDP/TLS/RTP/SAVPF 96 97 98\n"
           "c=IN IP4 0.0.0.0\n"
           "a=rtcp:9 IN IP4 0.0.0.0\n"
           "a=ice-ufrag:SmPl\n"
           "a=ice-pwd:samplepasswordsample0123\n"
           "a=ice-options:trickle\n"
           "a=fingerprint:sha-256 3C:4E:55:0A:19:7B:82:D1:6F:E0:21:9A:B4:C7:3D:58:E2:01:9F:46:7A:BB:C3:"
           "10:5E:D8:24:6C:93:F1:0B:A7\n"
           "a=setup:actpass\n"
           "a=mid:0\n"
           "a=sendonly\n"
           "a=rtcp-mux\n"
           "a=rtpmap:96 H264/90000\n"
           "a=fmtp:96 level-asymmetry-allowed=1;packetization-mode=1;profile-level-id=42e01f\n"
           "a=rtpmap:97 H265/90000\n"
           "a=rtpmap:98 AV1/90000\n";
}

// Mid "0" and index 0 both point at the offer's single m= section.
std::vector<Candidate> server_candidates() {
    return {
        {"0", 0, "candidate:1 1 udp 2122260223 127.0.0.1 50000 typ host"},
        {"0", 0, "candidate:2 1 tcp 1518280447 127.0.0.1 50001 typ host tcptype passive"},
        {"0", 0, "candidate:3 1 udp 1686052607 127.0.0.1 50002 typ srflx raddr 127.0.0.1 rport 50000"},
    };
}

// Blocks until the session is over. on_listening runs once the port is open but before the accept
// starts; a client connecting in between waits in the listen queue. A failure to bind is thrown to
// the caller.
Summary serve(const Options& options, const std::function<void(std::uint16_t)>& on_listening,
              const std::function<void(const std::string&)>& log) {
    asio::io_context io;
    // Declared after `io` so that it is destroyed first, as its sockets and timers depend on the
    // context.
    Session session(io, options, log);
    on_listening(session.listen());
    asio::co_spawn(io, session.run(), asio::detached);
    io.run();
    return session.summary();
}

}  // namespace sample_server
