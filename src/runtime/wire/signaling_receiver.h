// The receiving half of the signaling protocol, free of any socket: it takes the bytes as they arrive,
// cuts them into frames, parses each message and raises the matching event, logging as it goes.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/wire/frame_reader.h"
#include "runtime/wire/signaling_base.h"
#include "runtime/wire/xml_reader.h"

namespace tevrin {

// Parses one payload and raises OnSdpReceived or OnIceReceived on signaling. Returns false for a message
// that is not one of the two; logs and rethrows any error (a malformed document, a bad m-line index, an
// exception from a handler).
bool ParseSignalingMessage(std::span<const std::uint8_t> msgRaw, XmlReader& reader, SignalingBase& signaling);

class SignalingReceiver {
  public:
    explicit SignalingReceiver(SignalingBase& signaling) : signaling_(signaling) {}

    // Logs that the first message is awaited.
    void Begin();
    // Takes the next bytes of the stream. Returns false when the loop must end (a message that is not one
    // of ours); throws for a refused length or a message that failed to parse, after which nothing more
    // may be fed.
    bool Receive(std::span<const std::uint8_t> bytes);
    // The stream ended: logs whether it ended between frames or inside one.
    void EndOfStream() const;

  private:
    SignalingBase& signaling_;
    FrameReader frames_;
    XmlReader xml_;
    bool length_checked_ = false;
};

}  // namespace tevrin
