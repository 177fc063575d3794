/*
 * Compares the documents made by VexoXmlWriter byte for byte with expected text. The tests go from
 * plain examples through escaping, line ends and number formats to input that must be refused and
 * streams that fail. Several start at stream position 4, leaving room in front for a frame's
 * length header. The last one passes a document through the reader to show that both sides agree.
 */
#include "runtime/wire/vexo_xml_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/log.h"
#include "runtime/wire/vexo_xml_reader.h"
#include "runtime/wire/xml_reader.h"
#include "signaling_test_util.h"

namespace tevrin {
namespace {

using signaling_test::bytes_of;
using signaling_test::ice_document;
using signaling_test::sdp_document;
using signaling_test::text_of;

// 38 bytes long, which the size checks below rely on: 38 + 5 + 3 + 6 = 52 for an SDP of "v=0".
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

TEST(VexoXmlWriter, WorkedExamplesHaveTheDocumentedSizes) {
    const std::string sdp = sdp_document("v=0");
    EXPECT_EQ(sdp, std::string(kDeclaration) + "<Sdp>v=0</Sdp>");
    EXPECT_EQ(sdp.size(), 52u);

    const std::string ice = ice_document("0", 0, "candidate:1");
    EXPECT_EQ(ice, std::string(kDeclaration) +
                       R"(<IceCandidate sdp-mid="0" mline-index="0">candidate:1</IceCandidate>)");
    // 38 for the declaration, 42 for the start tag, 11 for the candidate and 15 for the end tag.
    EXPECT_EQ(ice.size(), 106u);

    MemoryStream connected;
    VexoXmlWriter::WriteConnectedMessage(connected);
    EXPECT_EQ(text_of(connected.buffer()), "<Tevrin>Connected</Tevrin>");
    // This message carries no XML declaration, so its 26 bytes are just the tags and the word.
    EXPECT_EQ(connected.position(), 26u);
}

TEST(VexoXmlWriter, WritesAtTheStreamPositionAndLeavesItAfterTheDocument) {
    MemoryStream stream(1024);
    stream.set_position(4);
    VexoXmlWriter::WriteSdp("abc", stream);
    // The position ends at 56, counted from the start of the buffer, so a caller gets the
    // document's length by subtracting its own start.
    EXPECT_EQ(stream.position(), 4u + 52u);
    EXPECT_EQ(text_of(stream.buffer()).substr(4), sdp_document("abc"));
}

// One text with its two written forms. Content turns CR and CRLF into LF and leaves quotes and
// tabs alone. Attribute values keep tab, CR and LF as character references, since an XML parser
// would otherwise turn them into spaces.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string content;    // how it is written as content
    std::string attribute;  // how it is written as an attribute value
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class WriterEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(WriterEscaping, ContentAndAttributeValues) {
    const auto& c = GetParam();
    EXPECT_EQ(sdp_document(c.text), std::string(kDeclaration) + "<Sdp>" + c.content + "</Sdp>");
    // The same text serves as the mid, the one attribute that takes free text.
    EXPECT_EQ(ice_document(c.text, 1, "x"), std::string(kDeclaration) + "<IceCandidate sdp-mid=\"" +
                                                c.attribute + "\" mline-index=\"1\">x</IceCandidate>");
}

// In cr_cr_lf the first CR stands alone and the second pairs with the LF, so content gets two line
// feeds while the attribute keeps all three characters. In existing_reference the ampersand is
// escaped again, because input counts as plain text and not as markup.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterEscaping,
    ::testing::Values(EscapeCase{"markup", "a<b&c>d", "a&lt;b&amp;c&gt;d", "a&lt;b&amp;c&gt;d"},
                      EscapeCase{"quotes", "say \"hi\" 'x'", "say \"hi\" 'x'", "say &quot;hi&quot; 'x'"},
                      EscapeCase{"crlf", "a\r\nb", "a\nb", "a&#xD;&#xA;b"},
                      EscapeCase{"lone_cr", "a\rb", "a\nb", "a&#xD;b"},
                      EscapeCase{"lone_lf", "a\nb", "a\nb", "a&#xA;b"},
                      EscapeCase{"cr_cr_lf", "a\r\r\nb", "a\n\nb", "a&#xD;&#xD;&#xA;b"},
                      EscapeCase{"tab", "a\tb", "a\tb", "a&#x9;b"},
                      EscapeCase{"non_ascii", "h\xC3\xA9llo \xF0\x9F\x98\x80",
                                 "h\xC3\xA9llo \xF0\x9F\x98\x80", "h\xC3\xA9llo \xF0\x9F\x98\x80"},
                      EscapeCase{"existing_reference", "&amp;", "&amp;amp;", "&amp;amp;"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(VexoXmlWriter, SdpLineEndsBecomeLfAndTheLengthCountsWhatWasWritten) {
    const std::string sdp = "v=0\r\no=- 1 1 IN IP4 0.0.0.0\r\ns=-\r\n";
    MemoryStream stream;
    stream.set_position(4);
    VexoXmlWriter::WriteSdp(sdp, stream);
    const std::string written = text_of(stream.buffer()).substr(4);
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_EQ(stream.position() - 4, written.size());
    // Each of the three CRLF pairs loses one byte, so 34 bytes of SDP become 31 and the document
    // is 38 + 5 + 31 + 6 = 80 bytes. A length taken from the input would be 3 too high.
    EXPECT_EQ(written.size(), kDeclaration.size() + 5 + (sdp.size() - 3) + 6);
}

TEST(VexoXmlWriter, MlineIndexIsPlainDecimal) {
    EXPECT_NE(ice_document("a", -1, "c").find(R"(mline-index="-1")"), std::string::npos);
    EXPECT_NE(ice_document("a", 2147483647, "c").find(R"(mline-index="2147483647")"), std::string::npos);
    // Written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_NE(ice_document("a", -2147483647 - 1, "c").find(R"(mline-index="-2147483648")"),
              std::string::npos);
}

TEST(VexoXmlWriter, EmptyContentUsesTheEmptyElementForm) {
    EXPECT_EQ(ice_document("0", 0, ""),
              std::string(kDeclaration) + R"(<IceCandidate sdp-mid="0" mline-index="0" />)");
    EXPECT_EQ(sdp_document(""), std::string(kDeclaration) + "<Sdp />");
}

TEST(VexoXmlWriter, RefusedTextsFailWithoutWritingAnything) {
    // The NUL entry passes its length explicitly; without it the string would end at the NUL and
    // hold only "a".
    const std::string refused[] = {
        std::string("a\x01z"),            // U+0001
        std::string("a\0z", 3),           // NUL
        std::string("\x1F"),              // the last C0 control
        std::string("\xEF\xBF\xBE"),      // U+FFFE
        std::string("\xEF\xBF\xBF"),      // U+FFFF
        std::string("\xED\xA0\x80"),      // a lone high surrogate as CESU-8
        std::string("\xED\xBF\xBF"),      // a lone low surrogate
        std::string("\xC3"),              // truncated sequence
        std::string("\xC0\xAF"),          // overlong '/'
        std::string("\xE0\x80\xAF"),      // overlong, three bytes
        std::string("\xF4\x90\x80\x80"),  // above U+10FFFF
        std::string("\x80"),              // stray continuation byte
        std::string("\xFF"),
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(::testing::PrintToString(text));
        MemoryStream stream;
        stream.set_position(4);
        EXPECT_THROW(VexoXmlWriter::WriteSdp(text, stream), std::invalid_argument);
        EXPECT_THROW(VexoXmlWriter::WriteIceCandidate(text, 0, "c", stream), std::invalid_argument);
        // The mid is valid here and only the candidate is bad, so both must be checked before the
        // first byte of the element goes out.
        EXPECT_THROW(VexoXmlWriter::WriteIceCandidate("0", 0, text, stream), std::invalid_argument);
        // Position and size still at 4 after three refusals show that not even the declaration was
        // written.
        EXPECT_EQ(stream.position(), 4u);
        EXPECT_EQ(stream.buffer().size(), 4u);
    }
    // DEL and the C1 controls are XML 1.0 characters.
    EXPECT_NO_THROW(sdp_document("\x7F\xC2\x80\xC2\x9F"));
}

TEST(VexoXmlWriter, WriteIceCandidateAsBytesWritesIntoAFixedWindow) {
    const std::string expected = ice_document("0", 0, "candidate:1");
    // The 0xAA filler reveals writes outside the window: the document covers 10 to 115, so bytes 9
    // and 116 must keep it.
    std::vector<std::uint8_t> output(200, 0xAA);
    EXPECT_EQ(VexoXmlWriter::WriteIceCandidateAsBytes("0", 0, "candidate:1", output, 10), 106);
    EXPECT_EQ(output.size(), 200u);
    EXPECT_EQ(text_of(std::span(output).subspan(10, 106)), expected);
    EXPECT_EQ(output[9], 0xAA);
    EXPECT_EQ(output[116], 0xAA);

    std::vector<std::uint8_t> small(110, 0);
    // From offset 10 only 100 of the 110 bytes are left, too few for 106. The call must fail and
    // not grow the vector.
    EXPECT_THROW(VexoXmlWriter::WriteIceCandidateAsBytes("0", 0, "candidate:1", small, 10),
                 std::length_error);
    EXPECT_EQ(small.size(), 110u);
    // Offsets outside the buffer, here one past its size and a negative one, raise a different
    // exception from a document that does not fit.
    EXPECT_THROW(VexoXmlWriter::WriteIceCandidateAsBytes("0", 0, "c", small, 111), std::out_of_range);
    EXPECT_THROW(VexoXmlWriter::WriteIceCandidateAsBytes("0", 0, "c", small, -1), std::out_of_range);
}

// Can claim to be writable or not, but write throws either way. The exception type therefore tells
// whether the writer checked can_write first.
class RefusingStream : public ByteStream {
  public:
    explicit RefusingStream(bool writable) : writable_(writable) {}
    bool can_write() const override { return writable_; }
    void write(std::span<const std::uint8_t>) override { throw std::runtime_error("Broken pipe"); }

  private:
    bool writable_;
};

TEST(VexoXmlWriter, ConnectedMessageRefusalsAndFailedWrites) {
    engine::LogCapture log;
    RefusingStream read_only(false);
    // A logic_error means that write was not reached, and a refusal of this kind leaves no log
    // line.
    EXPECT_THROW(VexoXmlWriter::WriteConnectedMessage(read_only), std::logic_error);
    EXPECT_TRUE(log.lines().empty());

    RefusingStream broken(true);
    // A failed write is logged with the stream's own message, and the exception still reaches the
    // caller.
    EXPECT_THROW(VexoXmlWriter::WriteConnectedMessage(broken), std::runtime_error);
    EXPECT_EQ(log.lines(), (std::vector<engine::LogLine>{
                               {engine::LogLevel::Error, "Failed to write connected message: Broken pipe"}}));
}

// What the writer produces, the reader gives back unchanged (modulo the line ends the writer normalises).
TEST(VexoXmlWriter, RoundTripsThroughTheReader) {
    // The quote, markup, tab and line feed come back only because attribute values escape them.
    // The candidate has no line ends, which content would not preserve.
    const std::string mid = "a\"b<c>&\td\ne";
    const std::string candidate = "candidate:1 1 udp 2122260223 192.0.2.1 54400 typ host & <x>";
    const std::string document = ice_document(mid, -7, candidate);
    XmlReader reader(bytes_of(document));
    // Moves past the declaration; ReadIceCandidate is called with the reader already on the
    // element.
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    std::optional<std::string> read_mid;
    std::int32_t index = 0;
    std::string read_candidate;
    VexoXmlReader::ReadIceCandidate(reader, read_mid, index, read_candidate);
    EXPECT_EQ(read_mid, mid);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(read_candidate, candidate);
}

}  // namespace
}  // namespace tevrin
