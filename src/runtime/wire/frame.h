// The signaling frame: a 4-byte big-endian signed payload length, then the payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tevrin {

inline constexpr std::size_t kFrameHeaderSize = 4;
// The largest payload either side accepts: a longer (or negative) length from the server ends the receive
// loop, and the client sends nothing longer.
inline constexpr std::int32_t kMaxPayloadLength = 1024 * 1024;
// Sent once, unframed text inside a frame, right after connecting.
inline constexpr std::string_view kConnectedMessage = "<Tevrin>Connected</Tevrin>";

inline void write_frame_header(std::span<std::uint8_t, kFrameHeaderSize> header, std::int32_t length) {
    const auto value = static_cast<std::uint32_t>(length);
    header[0] = static_cast<std::uint8_t>(value >> 24);
    header[1] = static_cast<std::uint8_t>(value >> 16);
    header[2] = static_cast<std::uint8_t>(value >> 8);
    header[3] = static_cast<std::uint8_t>(value);
}

inline std::int32_t read_frame_header(std::span<const std::uint8_t, kFrameHeaderSize> header) {
    const std::uint32_t value = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
    return static_cast<std::int32_t>(value);
}

}  // namespace tevrin
