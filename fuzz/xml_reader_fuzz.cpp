// The reader's direct path for documents in the client's own form against Expat alone: for every
// document both must agree on the outcome, the root, the attributes and the content.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/client/signaling/xml_reader.h"

namespace {

struct Outcome {
    int state = 0;  // 0 refused, 1 not an element, 2 root only, 3 root and content
    std::string name;
    std::vector<std::optional<std::string>> attributes;
    std::string content;
    bool operator==(const Outcome&) const = default;
};

Outcome read(tevrin::XmlReader& reader, std::span<const std::uint8_t> document) {
    Outcome out;
    try {
        reader.Open(document);
        if (reader.MoveToContent() != tevrin::XmlNodeType::Element) {
            out.state = 1;
            return out;
        }
        out.state = 2;
        out.name = reader.Name();
        for (const char* name : {"sdp-mid", "mline-index", "a", "b"}) {
            out.attributes.push_back(reader.GetAttribute(name));
        }
        out.content = reader.ReadElementContentAsString();
        out.state = 3;
    } catch (const tevrin::XmlException&) {
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tevrin::XmlReader direct(true);
    static tevrin::XmlReader expat_only(false);
    const std::span<const std::uint8_t> document(data, size);
    if (!(read(direct, document) == read(expat_only, document))) {
        std::abort();
    }
    return 0;
}
