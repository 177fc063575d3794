#include "runtime/wire/frame_reader.h"

#include <algorithm>

namespace tevrin {

void FrameReader::append(std::span<const std::uint8_t> bytes) {
    if (start_ > 0) {
        // What is left is at most one unfinished frame.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::int32_t FrameReader::length() const {
    return read_frame_header(
        std::span<const std::uint8_t, kFrameHeaderSize>(buffer_.data() + start_, kFrameHeaderSize));
}

std::size_t FrameReader::payload_received() const {
    return std::min(buffered() - kFrameHeaderSize, static_cast<std::size_t>(length()));
}

bool FrameReader::has_payload() const {
    return has_header() && buffered() - kFrameHeaderSize >= static_cast<std::size_t>(length());
}

std::span<const std::uint8_t> FrameReader::payload() const {
    return {buffer_.data() + start_ + kFrameHeaderSize, static_cast<std::size_t>(length())};
}

void FrameReader::pop() {
    start_ += kFrameHeaderSize + static_cast<std::size_t>(length());
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
}

}  // namespace tevrin
