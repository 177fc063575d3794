// The writer on arbitrary texts: it either refuses or writes a document that the reader gives back
// unchanged (content line ends aside, which the writer turns into LF).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/wire/vexo_xml_reader.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "runtime/wire/xml_reader.h"

namespace {

std::string normalised_line_ends(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    std::int32_t index;
    std::memcpy(&index, data, 4);
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    // The mid is everything up to the first 0xFF byte, the candidate the rest.
    const std::size_t split = std::min(rest.find('\xFF'), rest.size());
    const std::string_view mid = rest.substr(0, split);
    const std::string_view candidate = rest.substr(std::min(split + 1, rest.size()));

    tevrin::MemoryStream ice;
    ice.set_position(4);
    try {
        tevrin::VexoXmlWriter::WriteIceCandidate(mid, index, candidate, ice);
    } catch (const std::invalid_argument&) {
        check(ice.position() == 4 && ice.buffer().size() == 4);
        return 0;
    }
    const auto document = std::span<const std::uint8_t>(ice.buffer()).subspan(4);
    tevrin::XmlReader reader(document);
    check(reader.MoveToContent() == tevrin::XmlNodeType::Element);
    std::optional<std::string> read_mid;
    std::int32_t read_index = 0;
    std::string read_candidate;
    tevrin::VexoXmlReader::ReadIceCandidate(reader, read_mid, read_index, read_candidate);
    check(read_mid == mid);
    check(read_index == index);
    check(read_candidate == normalised_line_ends(candidate));

    // The same characters, so this write must succeed too.
    const std::string both = std::string(mid) + std::string(candidate);
    tevrin::MemoryStream sdp;
    tevrin::VexoXmlWriter::WriteSdp(both, sdp);
    reader.Open(sdp.buffer());
    check(reader.MoveToContent() == tevrin::XmlNodeType::Element);
    std::string read_sdp;
    tevrin::VexoXmlReader::ReadSdp(reader, read_sdp);
    check(read_sdp == normalised_line_ends(both));
    return 0;
}
