/*
 * Turns the server's byte stream into signaling events. Receive gathers bytes into frames, checks
 * each announced length and passes each complete payload to ParseSignalingMessage, which opens the
 * one reused XmlReader on it and lets dispatch pick the event by the root element's name. Handlers
 * run synchronously inside Receive, on the thread that feeds it. A frame is popped only after its
 * handlers have returned, so an exception leaves Receive with that frame still queued.
 */
#include "runtime/wire/signaling_receiver.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/text/escape.h"
#include "runtime/log/debug.h"
#include "runtime/wire/tokens.h"
#include "runtime/wire/vexo_xml_reader.h"

namespace tevrin {
namespace {

// There is no stack trace to add in C++; the line keeps its shape with an empty one.
void log_parse_failure(std::string_view message) {
    Debug::LogError(std::string(message) + "\nexception stacktrace: \n");
}

bool dispatch(XmlReader& reader, SignalingBase& signaling) {
    if (reader.MoveToContent() != XmlNodeType::Element) {
        Debug::LogError("Signaling: XML message doesn't contain an element.");
        return false;
    }
    // The name comes from the server, so it is escaped before it enters the log line.
    Debug::Log("parsing xml node <" + text::escape_inline(reader.Name()) + ">");
    if (reader.Name() == Tokens::SDP) {
        std::string sdp;
        VexoXmlReader::ReadSdp(reader, sdp);
        signaling.SdpReceived(sdp);
        return true;
    }
    if (reader.Name() == Tokens::ICE_CANDIDATE) {
        std::optional<std::string> mid;
        std::int32_t mLineIndex = 0;
        std::string candidate;
        VexoXmlReader::ReadIceCandidate(reader, mid, mLineIndex, candidate);
        signaling.IceReceived(mid, mLineIndex, candidate);
        return true;
    }
    Debug::LogError("Unexpected token. XML message cannot be parsed.");
    return false;
}

}  // namespace

bool ParseSignalingMessage(std::span<const std::uint8_t> msgRaw, XmlReader& reader,
                           SignalingBase& signaling) {
    try {
        reader.Open(msgRaw);
        const bool delivered = dispatch(reader, signaling);
        reader.Close();
        return delivered;
    } catch (const std::exception& error) {
        // Close drops the reader's view of the payload on the failing paths too, so no reference
        // into the frame outlives the call.
        reader.Close();
        log_parse_failure(error.what());
        throw;
    } catch (...) {
        reader.Close();
        log_parse_failure("Unknown exception");
        throw;
    }
}

void SignalingReceiver::Begin() {
    Debug::Log("===== Waiting for signaling messages =====");
}

bool SignalingReceiver::Receive(std::span<const std::uint8_t> bytes) {
    frames_.append(bytes);
    while (frames_.has_header()) {
        // A header can be complete several calls before its payload. If the header and half of the
        // payload arrive first, this call logs and checks the length and returns true; the next
        // call skips the check and goes on waiting for the rest.
        if (!length_checked_) {
            const std::int32_t length = frames_.length();
            Debug::Log("message length: " + std::to_string(length));
            // Checked before the payload is awaited, so a refused length throws as soon as the
            // header is there.
            if (length < 0 || length > kMaxPayloadLength) {
                throw std::length_error(
                    fmt::format("Refused message length {} (allowed: 0 to {}).", length, kMaxPayloadLength));
            }
            length_checked_ = true;
        }
        if (!frames_.has_payload()) {
            return true;
        }
        const bool delivered = ParseSignalingMessage(frames_.payload(), xml_, signaling_);
        frames_.pop();
        // The next frame brings its own header, so its length must be checked afresh.
        length_checked_ = false;
        if (!delivered) {
            return false;
        }
        Begin();
    }
    return true;
}

void SignalingReceiver::EndOfStream() const {
    if (!frames_.has_header()) {
        Trace::Log("We have come to an end of the stream, suspected that this is now complete");
        return;
    }
    Trace::Log(fmt::format("Unable to read entire message body ({0}/{1})! exiting receive loop",
                           frames_.payload_received(), frames_.length()));
}

}  // namespace tevrin
