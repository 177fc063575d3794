#include "runtime/wire/vexo_xml_reader.h"

#include <charconv>

#include "runtime/wire/peer_text.h"
#include "runtime/wire/tokens.h"

namespace tevrin {
namespace {

bool is_white_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::int32_t parse_mline_index(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && is_white_space(digits.front())) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && is_white_space(digits.back())) {
        digits.remove_suffix(1);
    }
    // from_chars takes '-' but not '+'.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw XmlException("The mline-index value '" + EscapePeerText(text) +
                           "' is outside the range of Int32.");
    }
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw XmlException("The mline-index value '" + EscapePeerText(text) + "' is not a decimal number.");
    }
    return value;
}

void VexoXmlReader::ReadSdp(XmlReader& reader, std::string& sdp) {
    sdp = reader.ReadElementContentAsString();
}

void VexoXmlReader::ReadIceCandidate(XmlReader& reader, std::optional<std::string>& mid,
                                     std::int32_t& mLineIndex, std::string& candidate) {
    mid = reader.GetAttribute(Tokens::ICE_MID);
    const auto index = reader.GetAttribute(Tokens::ICE_MLINE_INDEX);
    if (!index) {
        throw XmlException("The IceCandidate element has no mline-index attribute.");
    }
    mLineIndex = parse_mline_index(*index);
    candidate = reader.ReadElementContentAsString();
}

}  // namespace tevrin
