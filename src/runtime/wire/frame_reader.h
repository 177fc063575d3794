// Cuts frames out of the bytes received so far, however the stream was split into reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/wire/frame.h"

namespace tevrin {

class FrameReader {
  public:
    void append(std::span<const std::uint8_t> bytes);

    bool has_header() const { return buffered() >= kFrameHeaderSize; }
    // The announced payload length; needs has_header().
    std::int32_t length() const;
    // Payload bytes of the current frame received so far (at most its length); needs a valid length.
    std::size_t payload_received() const;
    bool has_payload() const;
    // The current frame's payload; needs has_payload(). Valid until the next append() or pop().
    std::span<const std::uint8_t> payload() const;
    // Drops the current frame.
    void pop();

    std::size_t buffered() const { return buffer_.size() - start_; }

  private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
};

}  // namespace tevrin
