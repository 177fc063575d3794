// Writes the client's signaling messages: XML 1.0 documents, UTF-8 without byte-order mark, byte-exact.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/wire/byte_stream.h"
#include "runtime/wire/xml_element.h"

namespace tevrin {

class VexoXmlWriter {
  public:
    // Each write either puts the whole document at the stream's position or throws and writes nothing:
    // std::invalid_argument for a character XML 1.0 forbids or for bytes that are not UTF-8.
    static void WriteSdp(std::string_view sdp, ByteStream& stream);
    static void WriteIceCandidate(std::string_view mid, std::int32_t mlineIndex, std::string_view candidate,
                                  ByteStream& stream);
    // The announcement, without declaration. A stream that cannot be written is refused (std::logic_error);
    // a failed write is logged and rethrown.
    static void WriteConnectedMessage(ByteStream& stream);
    // Writes into output from offset up to its end, never growing it; returns the bytes written.
    // A document that does not fit throws std::length_error.
    static std::int32_t WriteIceCandidateAsBytes(std::string_view mid, std::int32_t mlineIndex,
                                                 std::string_view candidate,
                                                 std::vector<std::uint8_t>& output, std::int32_t offset);

  private:
    static void WriteElement(const XmlElement& element, ByteStream& stream);
    static std::int32_t WriteElementAsBytes(const XmlElement& element, std::vector<std::uint8_t>& output,
                                            std::int32_t offset);
};

}  // namespace tevrin
