// Writable byte streams for the message writer: a growable memory buffer and a fixed window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tevrin {

class ByteStream {
  public:
    virtual ~ByteStream() = default;
    virtual bool can_write() const = 0;
    // Writes all bytes at the current position and moves past them, or throws.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
};

// Grows as needed; the write position may be set past the end to leave room (the frame header).
class MemoryStream final : public ByteStream {
  public:
    explicit MemoryStream(std::size_t capacity = 0) { buffer_.reserve(capacity); }

    bool can_write() const override { return true; }
    void write(std::span<const std::uint8_t> bytes) override;

    std::size_t position() const { return position_; }
    void set_position(std::size_t position);
    std::vector<std::uint8_t>& buffer() { return buffer_; }
    const std::vector<std::uint8_t>& buffer() const { return buffer_; }

  private:
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
};

// A window over caller-owned bytes that cannot grow: a write that does not fit throws std::length_error.
class FixedMemoryStream final : public ByteStream {
  public:
    explicit FixedMemoryStream(std::span<std::uint8_t> window) : window_(window) {}

    bool can_write() const override { return true; }
    void write(std::span<const std::uint8_t> bytes) override;

    std::size_t position() const { return position_; }

  private:
    std::span<std::uint8_t> window_;
    std::size_t position_ = 0;
};

}  // namespace tevrin
