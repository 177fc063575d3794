// Signaling over loopback TCP: the client's receive path (frame read, XML parse, event raise) against
// bare length-prefixed readers of the same bytes, and queued ICE sends against bare framed writes.
// Items per second are frames per second.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "runtime/client/signaling/sample_signaling.h"
#include "runtime/wire/byte_stream.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "support/loopback_server.h"

namespace {

using test_support::LoopbackConnection;
using test_support::LoopbackServer;

// The client logs three lines per frame; the benchmark measures the path, not a terminal.
const bool kQuietLog = [] {
    engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
    return true;
}();

std::string header(std::size_t length) {
    const auto n = static_cast<std::uint32_t>(length);
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

std::string ice_payload(int i) {
    tevrin::MemoryStream stream;
    std::string candidate =
        "candidate:" + std::to_string(1000000 + i) +
        " 1 udp 2122260223 192.168.17.42 54400 typ host generation 0 ufrag EsAw network-id 1";
    // About 250 bytes with the frame header.
    candidate.resize(246 - 38 - 42 - 15, 'x');
    tevrin::VexoXmlWriter::WriteIceCandidate("0", 0, candidate, stream);
    return {reinterpret_cast<const char*>(stream.buffer().data()), stream.buffer().size()};
}

std::string sdp_payload() {
    std::string sdp = "v=0\r\no=- 4611731400430051336 2 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n";
    while (sdp.size() < 6000) {
        sdp += "a=candidate:1 1 udp 2122260223 192.168.17.42 54400 typ host generation 0\r\n";
    }
    tevrin::MemoryStream stream;
    tevrin::VexoXmlWriter::WriteSdp(sdp, stream);
    return {reinterpret_cast<const char*>(stream.buffer().data()), stream.buffer().size()};
}

enum class Kind { Ice, Sdp };

// One batch of frames as the server sends them.
std::string batch(Kind kind, int frames) {
    std::string out;
    const std::string sdp = kind == Kind::Sdp ? sdp_payload() : "";
    for (int i = 0; i < frames; ++i) {
        const std::string payload = kind == Kind::Ice ? ice_payload(i) : sdp;
        out += header(payload.size()) + payload;
    }
    return out;
}

int frames_per_batch(Kind kind) {
    return kind == Kind::Ice ? 2000 : 200;
}

void wait_for(const std::atomic<std::int64_t>& counter, std::int64_t target) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (counter.load(std::memory_order_acquire) < target) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("frames did not arrive in time");
        }
        std::this_thread::yield();
    }
}

int connect_loopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("connect failed");
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool recv_all(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size, 0);
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint32_t decode(const char* h) {
    const auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(h[i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Each iteration the server sends one batch and waits until the reader has taken all its frames.
void send_batches(benchmark::State& state, LoopbackConnection& connection, const std::string& bytes,
                  int frames, const std::atomic<std::int64_t>& received) {
    std::int64_t target = 0;
    for (auto _ : state) {
        target += frames;
        connection.write(bytes);
        wait_for(received, target);
    }
    state.SetItemsProcessed(target);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The client's full receive path.
void BM_ReceiveSignaling(benchmark::State& state, Kind kind) {
    const std::string bytes = batch(kind, frames_per_batch(kind));
    LoopbackServer server;
    std::atomic<std::int64_t> received{0};
    auto signaling = std::make_unique<tevrin::SampleSignaling>();
    signaling->OnSdpReceived.subscribe(
        [&](const std::string&) { received.fetch_add(1, std::memory_order_release); });
    signaling->OnIceReceived.subscribe(
        [&](const std::optional<std::string>&, std::int32_t, const std::string&) {
            received.fetch_add(1, std::memory_order_release);
        });
    signaling->Start("127.0.0.1", server.port());
    auto connection = server.accept();
    if (!connection || !connection->read_exact(30)) {
        state.SkipWithError("no connection");
        return;
    }
    send_batches(state, *connection, bytes, frames_per_batch(kind), received);
    signaling.reset();
}

// A bare reader of the same bytes on its own thread. exact: a read for each header and each payload,
// into an array of the payload's length, as a plain length-prefixed reader does; otherwise 64 KiB reads
// cut into frames in place, as the client reads.
void BM_ReceiveBare(benchmark::State& state, Kind kind, bool exact) {
    const std::string bytes = batch(kind, frames_per_batch(kind));
    LoopbackServer server;
    const int client = connect_loopback(server.port());
    auto connection = server.accept();
    std::atomic<std::int64_t> received{0};
    std::thread reader([&] {
        if (exact) {
            char h[4];
            while (recv_all(client, h, 4)) {
                std::vector<char> payload(decode(h));
                if (!recv_all(client, payload.data(), payload.size())) {
                    break;
                }
                benchmark::DoNotOptimize(payload.data());
                received.fetch_add(1, std::memory_order_release);
            }
            return;
        }
        std::vector<char> buffer(64 * 1024 + 8 * 1024);
        std::size_t have = 0;
        for (;;) {
            const ssize_t got = ::recv(client, buffer.data() + have, buffer.size() - have, 0);
            if (got <= 0) {
                return;
            }
            have += static_cast<std::size_t>(got);
            std::size_t at = 0;
            while (have - at >= 4 && have - at - 4 >= decode(buffer.data() + at)) {
                benchmark::DoNotOptimize(buffer.data() + at + 4);
                at += 4 + decode(buffer.data() + at);
                received.fetch_add(1, std::memory_order_release);
            }
            std::memmove(buffer.data(), buffer.data() + at, have - at);
            have -= at;
        }
    });
    send_batches(state, *connection, bytes, frames_per_batch(kind), received);
    connection->close();
    reader.join();
    ::close(client);
}

// Counts the frames arriving at the server on a thread of its own.
class FrameCounter {
  public:
    explicit FrameCounter(std::unique_ptr<LoopbackConnection> connection)
        : connection_(std::move(connection)), thread_([this] {
              while (connection_->read_frame()) {
                  frames.fetch_add(1, std::memory_order_release);
              }
          }) {}
    ~FrameCounter() { thread_.join(); }
    std::atomic<std::int64_t> frames{0};

  private:
    std::unique_ptr<LoopbackConnection> connection_;
    std::thread thread_;
};

constexpr int kSendsPerBatch = 500;

void BM_SendQueuedIce(benchmark::State& state) {
    LoopbackServer server;
    auto signaling = std::make_unique<tevrin::SampleSignaling>();
    signaling->Start("127.0.0.1", server.port());
    auto connection = server.accept();
    if (!connection || !connection->read_exact(30)) {
        state.SkipWithError("no connection");
        return;
    }
    const std::string candidate(150, 'c');
    std::int64_t target = 0;
    {
        FrameCounter counter(std::move(connection));
        for (auto _ : state) {
            for (int i = 0; i < kSendsPerBatch; ++i) {
                signaling->SendIceCandidate("0", i, candidate);
            }
            target += kSendsPerBatch;
            wait_for(counter.frames, target);
        }
        signaling.reset();  // closes the connection, which ends the counter
    }
    state.SetItemsProcessed(target);
}

void BM_SendBareFramed(benchmark::State& state) {
    LoopbackServer server;
    const int client = connect_loopback(server.port());
    const std::string frame = header(ice_payload(0).size()) + ice_payload(0);
    std::int64_t target = 0;
    {
        FrameCounter counter(server.accept());
        for (auto _ : state) {
            for (int i = 0; i < kSendsPerBatch; ++i) {
                if (::send(client, frame.data(), frame.size(), MSG_NOSIGNAL) !=
                    static_cast<ssize_t>(frame.size())) {
                    state.SkipWithError("send failed");
                }
            }
            target += kSendsPerBatch;
            wait_for(counter.frames, target);
        }
        ::shutdown(client, SHUT_RDWR);
    }
    ::close(client);
    state.SetItemsProcessed(target);
}

BENCHMARK_CAPTURE(BM_ReceiveSignaling, ice_250B, Kind::Ice)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReceiveBare, ice_250B_exact_reads, Kind::Ice, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReceiveBare, ice_250B_buffered, Kind::Ice, false)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReceiveSignaling, sdp_6KB, Kind::Sdp)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReceiveBare, sdp_6KB_exact_reads, Kind::Sdp, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReceiveBare, sdp_6KB_buffered, Kind::Sdp, false)->UseRealTime();
BENCHMARK(BM_SendQueuedIce)->UseRealTime();
BENCHMARK(BM_SendBareFramed)->UseRealTime();

// Prints, after the usual table, each path's frames per second against its bare baselines.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end()) {
                rates_[run.benchmark_name()] = items->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto rate = [&](const std::string& name) {
            const auto found = rates_.find(name + "/real_time");
            return found == rates_.end() ? 0.0 : found->second;
        };
        const auto compare = [&](const std::string& label, const std::string& full, const std::string& bare) {
            if (rate(full) > 0 && rate(bare) > 0) {
                std::printf("%-40s %12.0f vs %12.0f frames/s: bare is %.2fx the full path\n", label.c_str(),
                            rate(full), rate(bare), rate(bare) / rate(full));
            }
        };
        std::printf("\n");
        compare("ICE receive vs exact-read bare reader", "BM_ReceiveSignaling/ice_250B",
                "BM_ReceiveBare/ice_250B_exact_reads");
        compare("ICE receive vs buffered bare reader", "BM_ReceiveSignaling/ice_250B",
                "BM_ReceiveBare/ice_250B_buffered");
        compare("SDP receive vs exact-read bare reader", "BM_ReceiveSignaling/sdp_6KB",
                "BM_ReceiveBare/sdp_6KB_exact_reads");
        compare("SDP receive vs buffered bare reader", "BM_ReceiveSignaling/sdp_6KB",
                "BM_ReceiveBare/sdp_6KB_buffered");
        compare("queued ICE sends vs bare framed writes", "BM_SendQueuedIce", "BM_SendBareFramed");
    }

  private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    (void)kQuietLog;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
