// Small helpers shared by the signaling tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/wire/vexo_xml_writer.h"

namespace signaling_test {

inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string text_of(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The four length bytes of a frame, big-endian.
inline std::string header(std::uint32_t length) {
    return {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
            static_cast<char>(length)};
}

// A frame as the server sends it: the length, then the payload.
inline std::string frame(std::string_view payload) {
    return header(static_cast<std::uint32_t>(payload.size())) + std::string(payload);
}

// The documents the client writes, as text.
inline std::string sdp_document(std::string_view sdp) {
    tevrin::MemoryStream stream;
    tevrin::VexoXmlWriter::WriteSdp(sdp, stream);
    return text_of(stream.buffer());
}

inline std::string ice_document(std::string_view mid, std::int32_t index, std::string_view candidate) {
    tevrin::MemoryStream stream;
    tevrin::VexoXmlWriter::WriteIceCandidate(mid, index, candidate, stream);
    return text_of(stream.buffer());
}

// Polls condition until it holds or the deadline passes.
inline bool wait_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace signaling_test
