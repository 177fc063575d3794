#include "runtime/wire/byte_stream.h"

#include <algorithm>
#include <stdexcept>

namespace tevrin {

void MemoryStream::write(std::span<const std::uint8_t> bytes) {
    const std::size_t end = position_ + bytes.size();
    if (buffer_.size() < end) {
        buffer_.resize(end);
    }
    std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = end;
}

void MemoryStream::set_position(std::size_t position) {
    if (buffer_.size() < position) {
        buffer_.resize(position);
    }
    position_ = position;
}

void FixedMemoryStream::write(std::span<const std::uint8_t> bytes) {
    if (window_.size() - position_ < bytes.size()) {
        throw std::length_error("Memory stream is not expandable.");
    }
    std::copy(bytes.begin(), bytes.end(), window_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += bytes.size();
}

}  // namespace tevrin
