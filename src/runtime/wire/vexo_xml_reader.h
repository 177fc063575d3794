// Extracts the values of a server message; the reader is positioned on the root element.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/wire/xml_reader.h"

namespace tevrin {

class VexoXmlReader {
  public:
    static void ReadSdp(XmlReader& reader, std::string& sdp);
    // mLineIndex must be present and a signed 32-bit decimal number (white space and a sign allowed), or
    // XmlException is thrown.
    static void ReadIceCandidate(XmlReader& reader, std::optional<std::string>& mid, std::int32_t& mLineIndex,
                                 std::string& candidate);
};

// The m-line index as the server writes it; throws XmlException for anything else.
std::int32_t parse_mline_index(std::string_view text);

}  // namespace tevrin
