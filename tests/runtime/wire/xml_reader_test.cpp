#include "runtime/wire/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/wire/vexo_xml_reader.h"
#include "signaling_test_util.h"

namespace tevrin {
namespace {

using signaling_test::bytes_of;

struct Read {
    std::string name;
    std::string content;
};

Read read_element(std::string_view document) {
    XmlReader reader(bytes_of(document));
    if (reader.MoveToContent() != XmlNodeType::Element) {
        return {};
    }
    Read out{reader.Name(), {}};
    out.content = reader.ReadElementContentAsString();
    return out;
}

struct AcceptedCase {
    const char* name;
    std::string document;
    std::string root;
    std::string content;
};

void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(ReaderAccepts, Document) {
    const auto& c = GetParam();
    const Read read = read_element(c.document);
    EXPECT_EQ(read.name, c.root);
    EXPECT_EQ(read.content, c.content);
}

const std::string kUtf16LeSdp = std::string("\xFF\xFE<\0S\0d\0p\0>\0\xE9\0<\0/\0S\0d\0p\0>\0", 26);
const std::string kUtf16BeSdp = std::string("\xFE\xFF\0<\0S\0d\0p\0>\0\xE9\0<\0/\0S\0d\0p\0>", 26);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderAccepts,
    ::testing::Values(
        AcceptedCase{"no_declaration", "<Sdp>v=0</Sdp>", "Sdp", "v=0"},
        AcceptedCase{"declaration", R"(<?xml version="1.0" encoding="utf-8"?><Sdp>v=0</Sdp>)", "Sdp", "v=0"},
        AcceptedCase{"prolog_skipped", "<?xml version=\"1.0\"?>\n  <!-- hi --><?pi x?>\n<Sdp>a</Sdp>", "Sdp",
                     "a"},
        AcceptedCase{"references", "<Sdp>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#xD;</Sdp>", "Sdp",
                     "<&>\"'AB\r"},
        AcceptedCase{"cdata", "<Sdp><![CDATA[v=0\na=<x>&amp;]]></Sdp>", "Sdp", "v=0\na=<x>&amp;"},
        AcceptedCase{"mixed_cdata", "<Sdp>a<![CDATA[<b>]]>c<!-- gone -->d<?pi?>e</Sdp>", "Sdp", "a<b>cde"},
        AcceptedCase{"line_ends", "<Sdp>a\r\nb\rc\nd</Sdp>", "Sdp", "a\nb\nc\nd"},
        AcceptedCase{"empty_element", "<Sdp/>", "Sdp", ""},
        AcceptedCase{"empty_element_with_space", "<IceCandidate sdp-mid=\"0\" mline-index=\"0\" />",
                     "IceCandidate", ""},
        AcceptedCase{"junk_after_root_not_read", "<Sdp>a</Sdp><Other>&undefined;<<<", "Sdp", "a"},
        AcceptedCase{"utf16le_bom", kUtf16LeSdp, "Sdp", "\xC3\xA9"},
        AcceptedCase{"utf16be_bom", kUtf16BeSdp, "Sdp", "\xC3\xA9"},
        AcceptedCase{"latin1_declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Sdp>\xE9</Sdp>",
                     "Sdp", "\xC3\xA9"},
        AcceptedCase{"utf8_bom", "\xEF\xBB\xBF<Sdp>x</Sdp>", "Sdp", "x"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(XmlReader, UnknownRootIsReportedWithoutReadingItsContent) {
    XmlReader reader(bytes_of("<Other a=\"1\"><child/>&nope;"));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    EXPECT_EQ(reader.Name(), "Other");
    EXPECT_EQ(reader.GetAttribute("a"), "1");
}

struct RefusedCase {
    const char* name;
    std::string document;
    bool at_start;  // refused while positioning on the root, else while reading its content
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReaderRefuses, Document) {
    const auto& c = GetParam();
    XmlReader reader(bytes_of(c.document));
    if (c.at_start) {
        EXPECT_THROW(reader.MoveToContent(), XmlException);
        return;
    }
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    EXPECT_THROW(reader.ReadElementContentAsString(), XmlException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderRefuses,
    ::testing::Values(
        RefusedCase{"empty", "", true}, RefusedCase{"white_space_only", " \n ", true},
        RefusedCase{"text_only", "v=0", true}, RefusedCase{"comment_only", "<!-- x -->", true},
        RefusedCase{"doctype", "<!DOCTYPE Sdp><Sdp>x</Sdp>", true},
        RefusedCase{"doctype_with_subset", "<!DOCTYPE Sdp [<!ELEMENT Sdp ANY>]><Sdp>x</Sdp>", true},
        RefusedCase{"bad_start_tag", "<Sdp", true}, RefusedCase{"bad_name", "<1Sdp>x</1Sdp>", true},
        RefusedCase{"not_utf8", "<Sdp>\xFF\xFE</Sdp>", false},
        RefusedCase{"truncated_utf8", "<Sdp>\xC3</Sdp>", false},
        RefusedCase{"unknown_encoding", "<?xml version=\"1.0\" encoding=\"x-nothing\"?><Sdp/>", true},
        RefusedCase{"child_element", "<Sdp>a<b>c</b></Sdp>", false},
        RefusedCase{"empty_child", "<IceCandidate mline-index=\"0\"><x/></IceCandidate>", false},
        RefusedCase{"unclosed", "<Sdp>abc", false}, RefusedCase{"mismatched", "<Sdp>a</Sdx>", false},
        RefusedCase{"undefined_entity", "<Sdp>&foo;</Sdp>", false},
        RefusedCase{"forbidden_char_reference", "<Sdp>&#1;</Sdp>", false},
        RefusedCase{"raw_control_character", std::string("<Sdp>\x01</Sdp>"), false},
        RefusedCase{"nul_byte", std::string("<Sdp>a\0b</Sdp>", 13), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(XmlReader, AttributeValuesAreNormalisedAndResolved) {
    XmlReader reader(bytes_of(
        "<IceCandidate mline-index=\"1\" sdp-mid=\"a\tb\nc\r\nd&#xA;e&amp;&quot;\">x</IceCandidate>"));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    EXPECT_EQ(reader.GetAttribute("sdp-mid"), "a b c d\ne&\"");
    EXPECT_EQ(reader.GetAttribute("SDP-MID"), std::nullopt);
}

TEST(XmlReader, IsReusableAcrossDocuments) {
    XmlReader reader;
    for (int i = 0; i < 3; ++i) {
        reader.Open(bytes_of("<Sdp>bad<x/></Sdp>"));
        ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
        EXPECT_THROW(reader.ReadElementContentAsString(), XmlException);
        const std::string good = "<Sdp>ok" + std::to_string(i) + "</Sdp>";
        reader.Open(bytes_of(good));
        ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
        EXPECT_EQ(reader.ReadElementContentAsString(), "ok" + std::to_string(i));
    }
}

struct IceRead {
    std::optional<std::string> mid;
    std::int32_t index = 0;
    std::string candidate;
};

IceRead read_ice(std::string_view document) {
    XmlReader reader(bytes_of(document));
    EXPECT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    IceRead out;
    VexoXmlReader::ReadIceCandidate(reader, out.mid, out.index, out.candidate);
    return out;
}

TEST(VexoXmlReader, ReadsIceCandidates) {
    const IceRead full =
        read_ice(R"(<IceCandidate mline-index=" +3 " extra="y" sdp-mid="audio">c=1</IceCandidate>)");
    EXPECT_EQ(full.mid, "audio");
    EXPECT_EQ(full.index, 3);
    EXPECT_EQ(full.candidate, "c=1");

    const IceRead no_mid = read_ice(R"(<IceCandidate mline-index="-2">c</IceCandidate>)");
    EXPECT_EQ(no_mid.mid, std::nullopt);
    EXPECT_EQ(no_mid.index, -2);

    const IceRead empty = read_ice(R"(<IceCandidate sdp-mid="" mline-index="0"/>)");
    EXPECT_EQ(empty.mid, "");
    EXPECT_EQ(empty.candidate, "");
}

TEST(VexoXmlReader, ReadsSdp) {
    XmlReader reader(bytes_of("<Sdp extra=\"1\"><![CDATA[v=0\r\n]]></Sdp>"));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    std::string sdp;
    VexoXmlReader::ReadSdp(reader, sdp);
    // CDATA keeps its characters, but line ends are normalised before anything else.
    EXPECT_EQ(sdp, "v=0\n");
}

TEST(VexoXmlReader, MlineIndexRules) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-1", -1},
        {"+7", 7},
        {" \t12\r\n ", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.value) {
            EXPECT_EQ(parse_mline_index(c.text), *c.value);
        } else {
            EXPECT_THROW(parse_mline_index(c.text), XmlException);
        }
    }
}

TEST(VexoXmlReader, MissingMlineIndexIsAnError) {
    XmlReader reader(bytes_of(R"(<IceCandidate sdp-mid="0">c</IceCandidate>)"));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    std::optional<std::string> mid;
    std::int32_t index = 0;
    std::string candidate;
    EXPECT_THROW(VexoXmlReader::ReadIceCandidate(reader, mid, index, candidate), XmlException);
}

}  // namespace
}  // namespace tevrin

namespace tevrin {
namespace {

struct Outcome {
    bool ok = false;
    std::string name;
    std::optional<std::string> mid;
    std::optional<std::string> index;
    std::string content;
    bool operator==(const Outcome&) const = default;
};

Outcome read_with(XmlReader& reader, std::string_view document) {
    Outcome out;
    try {
        reader.Open(bytes_of(document));
        if (reader.MoveToContent() != XmlNodeType::Element) {
            return out;
        }
        out.name = reader.Name();
        out.mid = reader.GetAttribute("sdp-mid");
        out.index = reader.GetAttribute("mline-index");
        out.content = reader.ReadElementContentAsString();
        out.ok = true;
    } catch (const XmlException&) {
        out.ok = false;
    }
    return out;
}

// Every document, the client's own form included, goes through Expat; a reader reused across documents
// reads each as a fresh one does.
TEST(XmlReader, EveryDocumentIsReadByExpatAndAReusedReaderReadsAsAFreshOne) {
    const std::string decl = R"(<?xml version="1.0" encoding="utf-8"?>)";
    struct Case {
        std::string document;
        bool canonical;  // in the form the client writes itself
    };
    const Case cases[] = {
        {decl + "<Sdp>v=0\na=x</Sdp>", true},
        {"<Sdp>v=0\r\na=x\r</Sdp>", true},
        {decl +
             R"(<IceCandidate sdp-mid="0" mline-index="1">candidate:1 1 udp 1 192.0.2.1 9 typ host</IceCandidate>)",
         true},
        {decl + R"(<IceCandidate mline-index=" -3 " sdp-mid="a b" extra="z" />)", true},
        {"<Sdp/>", true},
        {"<Sdp />", true},
        {"<Sdp></Sdp>", true},
        {"<Sdp>\t]]</Sdp>", true},
        {"<Sdp>a&amp;b</Sdp>", false},
        {"<Sdp>a>b</Sdp>", false},
        {"<Sdp>a]]>b</Sdp>", false},
        {"<Sdp>caf\xC3\xA9</Sdp>", false},
        {"<Sdp>a</Sdp> ", false},
        {"<Sdp>a</Sdp><x/>", false},
        {"<Sdp>a<b/></Sdp>", false},
        {"<Sdp>a</Sdpx>", false},
        {"<Sdp>a</sdp>", false},
        {"<Sdpx>a</Sdpx>", false},
        {"<Sdp >a</Sdp>", false},
        {"<Sdp  a=\"1\">x</Sdp>", false},
        {"<Sdp a=\"1\" a=\"2\">x</Sdp>", false},
        {"<Sdp a='1'>x</Sdp>", false},
        {"<Sdp a=\"1\"b=\"2\">x</Sdp>", false},
        {"<Sdp A=\"1\">x</Sdp>", false},
        {"<Sdp a=\"x\ty\">z</Sdp>", false},
        {"<Sdp a=\"x>y\">z</Sdp>", false},
        {"<Sdp a=\"1>x</Sdp>", false},
        {std::string("<Sdp>a\x01</Sdp>"), false},
        {std::string("<Sdp>a\x7F</Sdp>"), false},
        {"<?xml version=\"1.0\"?><Sdp>x</Sdp>", false},
        {"\xEF\xBB\xBF<Sdp>x</Sdp>", false},
        {"<Sdp>", false},
        {"<Sdp>x", false},
        {"<IceCandidate sdp-mid=\"0\">x</Sdp>", false},
    };
    XmlReader reused;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.document));
        XmlReader fresh;
        const Outcome expected = read_with(fresh, c.document);
        EXPECT_EQ(read_with(reused, c.document), expected);
        EXPECT_GT(fresh.peak_memory(), 0u) << (c.canonical ? "even in the client's own form" : "");
    }
}

}  // namespace
}  // namespace tevrin
