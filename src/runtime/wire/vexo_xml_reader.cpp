/*
 * Pulls the typed values of the two server messages out of an XmlReader, and turns a missing or
 * unusable m-line index into an XmlException.
 */
#include "runtime/wire/vexo_xml_reader.h"

#include "platform/text/escape.h"
#include "platform/text/number.h"
#include "runtime/wire/tokens.h"

namespace tevrin {

std::int32_t parse_mline_index(std::string_view text) {
    // Blanks around the number and a '+' before it are taken, as a lenient integer reader takes them.
    const auto read = text::read_integer<std::int32_t>(text::lenient_number(text));
    // For example, 2147483648 is one above the largest Int32 and ends here, while a text such as
    // "1x" falls to the check below.
    if (read.fault == text::NumberFault::OutOfRange) {
        throw XmlException("The mline-index value '" + text::escape_inline(text) +
                           "' is outside the range of Int32.");
    }
    if (read.fault != text::NumberFault::None) {
        throw XmlException("The mline-index value '" + text::escape_inline(text) +
                           "' is not a decimal number.");
    }
    return read.value;
}

void VexoXmlReader::ReadSdp(XmlReader& reader, std::string& sdp) {
    sdp = reader.ReadElementContentAsString();
}

void VexoXmlReader::ReadIceCandidate(XmlReader& reader, std::optional<std::string>& mid,
                                     std::int32_t& mLineIndex, std::string& candidate) {
    // Attributes have to be read before the content: ReadElementContentAsString moves the reader
    // past the root, after which GetAttribute returns nothing.
    mid = reader.GetAttribute(Tokens::ICE_MID);
    const auto index = reader.GetAttribute(Tokens::ICE_MLINE_INDEX);
    if (!index) {
        throw XmlException("The IceCandidate element has no mline-index attribute.");
    }
    mLineIndex = parse_mline_index(*index);
    candidate = reader.ReadElementContentAsString();
}

}  // namespace tevrin
