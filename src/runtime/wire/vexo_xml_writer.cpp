/*
 * Builds a signaling message as one XML string and writes it to a stream in a single call.
 * WriteSdp and the two ICE candidate methods fill an XmlElement, element_document escapes and
 * validates it, and WriteElement sends the result. The byte-array variant runs the same path over
 * a fixed window of the caller's vector. The connected message bypasses all this and is sent as a
 * constant.
 */
#include "runtime/wire/vexo_xml_writer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"
#include "platform/text/utf8.h"
#include "runtime/wire/frame.h"
#include "runtime/wire/tokens.h"

namespace tevrin {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

enum class Escape { Content, Attribute };

// Names the character in upper-case hexadecimal, padded to at least four digits: 0x1 gives U+0001
// and 0xFFFE gives U+FFFE.
[[noreturn]] void refuse_character(char32_t code_point) {
    char hex[16];
    auto end = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(code_point), 16).ptr;
    std::string digits(hex, end);
    for (auto& c : digits) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The min keeps the unsigned subtraction from wrapping when there are more than four digits.
    throw std::invalid_argument("'U+" + std::string(4 - std::min<std::size_t>(4, digits.size()), '0') +
                                digits + "' is an invalid XML character.");
}

[[noreturn]] void refuse_encoding() {
    throw std::invalid_argument("The text is not valid UTF-8.");
}

// Length of the UTF-8 sequence starting at text[i] (i at a byte >= 0x80); throws on invalid UTF-8 and
// on the non-characters XML 1.0 forbids.
std::size_t checked_sequence(std::string_view text, std::size_t i) {
    const text::utf8::CodePoint piece = text::utf8::decode_at(text, i);
    if (!piece.valid) {
        // An encoded surrogate is invalid UTF-8 as well, but it still names a code point, so the
        // error can say which one.
        if (const auto surrogate = text::utf8::encoded_surrogate(text.substr(i))) {
            // A lone half of a surrogate pair, as CESU-8 or WTF-8 would carry it.
            refuse_character(*surrogate);
        }
        refuse_encoding();
    }
    if (piece.value == 0xFFFE || piece.value == 0xFFFF) {
        refuse_character(piece.value);
    }
    return piece.bytes.size();
}

// Copies text while escaping what the given position requires. Content and attribute values differ
// in how they treat quotes, tabs and line breaks: CR LF between two letters becomes a single LF in
// content, but two character references in an attribute, so there both characters survive.
void append_escaped(std::string& out, std::string_view text, Escape mode) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Multi-byte sequences are validated and copied whole; none of their bytes can be mistaken
        // for markup, since each is 0x80 or above.
        if (c >= 0x80) {
            const std::size_t length = checked_sequence(text, i);
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += mode == Escape::Attribute ? "&quot;" : "\"";
                break;
            case '\t':
                // A parser normalises literal tabs and line breaks in an attribute value to
                // spaces; a character reference keeps them.
                out += mode == Escape::Attribute ? "&#x9;" : "\t";
                break;
            case '\n':
                out += mode == Escape::Attribute ? "&#xA;" : "\n";
                break;
            case '\r':
                if (mode == Escape::Attribute) {
                    out += "&#xD;";
                } else {
                    // CR LF and a lone CR both become one LF.
                    out += '\n';
                    if (i + 1 < text.size() && text[i + 1] == '\n') {
                        // Skips the LF of a CR LF pair; the increment after the switch then steps
                        // over one more character.
                        ++i;
                    }
                }
                break;
            default:
                // Tab, LF and CR have their own cases above, so what remains below 0x20 is what
                // XML 1.0 forbids. DEL (0x7F) is allowed and passes through.
                if (c < 0x20) {
                    refuse_character(c);
                }
                out += static_cast<char>(c);
                break;
        }
        ++i;
    }
}

// The whole document in memory first, so a refused character leaves the stream untouched.
std::string element_document(const XmlElement& element) {
    std::string out;
    // Only an estimate: attributes and escapes may exceed it, and the string then grows as usual.
    out.reserve(kDeclaration.size() + 2 * element.Name.size() + element.Content.size() + 64);
    out += kDeclaration;
    out += '<';
    // Element and attribute names are written without escaping or checks, so they must already be
    // valid XML names; the callers here take them from Tokens.
    out += element.Name;
    for (const auto& attribute : element.Attributes) {
        out += ' ';
        out += attribute.Name;
        out += "=\"";
        append_escaped(out, attribute.Value, Escape::Attribute);
        out += '"';
    }
    // Empty content yields a self-closing element with a space before the slash, which matters
    // because the output is meant to be byte-exact.
    if (element.Content.empty()) {
        out += " />";
        return out;
    }
    out += '>';
    append_escaped(out, element.Content, Escape::Content);
    out += "</";
    out += element.Name;
    out += '>';
    return out;
}

// A view without a copy: the text must stay alive until the write is done.
std::span<const std::uint8_t> as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

XmlElement ice_candidate_element(std::string_view mid, std::int32_t mlineIndex, std::string_view candidate) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code is not looked at.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, mlineIndex).ptr;
    XmlElement element{std::string(Tokens::ICE_CANDIDATE), std::string(candidate), {}};
    // The mid attribute is written even when mid is empty. The order of the two push_back calls is
    // the order in the document.
    element.Attributes.push_back({std::string(Tokens::ICE_MID), std::string(mid)});
    element.Attributes.push_back({std::string(Tokens::ICE_MLINE_INDEX), std::string(digits, end)});
    return element;
}

}  // namespace

void VexoXmlWriter::WriteSdp(std::string_view sdp, ByteStream& stream) {
    WriteElement({std::string(Tokens::SDP), std::string(sdp), {}}, stream);
}

void VexoXmlWriter::WriteIceCandidate(std::string_view mid, std::int32_t mlineIndex,
                                      std::string_view candidate, ByteStream& stream) {
    WriteElement(ice_candidate_element(mid, mlineIndex, candidate), stream);
}

void VexoXmlWriter::WriteConnectedMessage(ByteStream& stream) {
    if (!stream.can_write()) {
        throw std::logic_error("Stream does not support writing.");
    }
    try {
        stream.write(as_bytes(kConnectedMessage));
    } catch (const std::exception& error) {
        engine::Log::error(std::string("Failed to write connected message: ") + error.what());
        throw;
    }
}

std::int32_t VexoXmlWriter::WriteIceCandidateAsBytes(std::string_view mid, std::int32_t mlineIndex,
                                                     std::string_view candidate,
                                                     std::vector<std::uint8_t>& output, std::int32_t offset) {
    return WriteElementAsBytes(ice_candidate_element(mid, mlineIndex, candidate), output, offset);
}

void VexoXmlWriter::WriteElement(const XmlElement& element, ByteStream& stream) {
    // Any refused character throws on this line, before the stream is touched.
    const std::string document = element_document(element);
    stream.write(as_bytes(document));
}

std::int32_t VexoXmlWriter::WriteElementAsBytes(const XmlElement& element, std::vector<std::uint8_t>& output,
                                                std::int32_t offset) {
    // The sign is tested first because the cast would turn a negative offset into a huge value. An
    // offset equal to the size passes and leaves an empty window.
    if (offset < 0 || static_cast<std::size_t>(offset) > output.size()) {
        throw std::out_of_range("offset is outside the output array.");
    }
    FixedMemoryStream window{std::span<std::uint8_t>(output).subspan(static_cast<std::size_t>(offset))};
    WriteElement(element, window);
    // The position counts from the start of the window, not of output: a 50-byte document written
    // at offset 10 returns 50.
    return static_cast<std::int32_t>(window.position());
}

}  // namespace tevrin
