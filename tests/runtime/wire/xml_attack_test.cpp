// Hostile documents from a server: each is refused before anything in it is expanded or fetched, and the
// parser's memory stays near the size of the document.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "recording_signaling.h"
#include "runtime/wire/signaling_receiver.h"
#include "runtime/wire/xml_reader.h"
#include "signaling_test_util.h"
#include "support/loopback_server.h"

namespace tevrin {
namespace {

using signaling_test::bytes_of;

std::string billion_laughs(int levels) {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE Sdp [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level < levels; ++level) {
        doc += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) {
            doc += "&lol" + std::to_string(level - 1) + ";";
        }
        doc += "\">\n";
    }
    return doc + "]>\n<Sdp>&lol" + std::to_string(levels - 1) + ";</Sdp>";
}

std::string chained_entities(int count) {
    std::string doc = "<!DOCTYPE Sdp [<!ENTITY e0 \"x\">";
    for (int i = 1; i < count; ++i) {
        doc += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";&e" +
               std::to_string(i - 1) + ";\">";
    }
    return doc + "]><Sdp>&e" + std::to_string(count - 1) + ";</Sdp>";
}

std::string nested(const std::string& root, int depth) {
    std::string doc = "<" + root + ">";
    for (int i = 0; i < depth; ++i) {
        doc += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        doc += "</a>";
    }
    return doc + "</" + root + ">";
}

struct Attack {
    std::string name;
    std::string document;
};

// A bound well below what any expansion would take, and independent of how far entities would expand.
constexpr std::size_t kSmallMemory = 256 * 1024;

TEST(XmlAttacks, AreRefusedWithoutExpansionFetchingOrMemoryGrowth) {
    test_support::LoopbackServer listener;
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
    const Attack refused_at_start[] = {
        {"billion_laughs_10_levels", billion_laughs(10)},
        {"external_entity_file",
         R"(<!DOCTYPE Sdp [<!ENTITY xxe SYSTEM "file:///etc/passwd">]><Sdp>&xxe;</Sdp>)"},
        {"external_entity_loopback",
         "<!DOCTYPE Sdp [<!ENTITY xxe SYSTEM \"" + url + "x\">]><Sdp>&xxe;</Sdp>"},
        {"external_dtd_loopback", "<!DOCTYPE Sdp SYSTEM \"" + url + "x.dtd\"><Sdp>x</Sdp>"},
        {"parameter_entity_file",
         R"(<!DOCTYPE Sdp [<!ENTITY % pe SYSTEM "file:///etc/passwd"> %pe;]><Sdp>x</Sdp>)"},
        {"parameter_entity_loopback",
         "<!DOCTYPE Sdp [<!ENTITY % pe SYSTEM \"" + url + "pe\"> %pe; %other;]><Sdp>x</Sdp>"},
        {"internal_parameter_entities",
         R"(<!DOCTYPE Sdp [<!ENTITY % a "<!ENTITY b 'c'>"> %a;]><Sdp>&b;</Sdp>)"},
        {"chained_entities_60000", chained_entities(60000)},
    };
    XmlReader reader;
    for (const auto& attack : refused_at_start) {
        SCOPED_TRACE(attack.name);
        reader.Open(bytes_of(attack.document));
        try {
            reader.MoveToContent();
            ADD_FAILURE() << "accepted";
        } catch (const XmlException& error) {
            EXPECT_STREQ(error.what(), "DTD is prohibited in this XML document.");
        }
        EXPECT_LT(reader.peak_memory(), kSmallMemory + 2 * attack.document.size());
    }
    EXPECT_FALSE(listener.has_pending_client());
}

TEST(XmlAttacks, DeepNestingStopsAtTheFirstChild) {
    XmlReader reader;
    const std::string deep = nested("Sdp", 100000);
    reader.Open(bytes_of(deep));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    EXPECT_THROW(reader.ReadElementContentAsString(), XmlException);
    EXPECT_LT(reader.peak_memory(), kSmallMemory + 2 * deep.size());

    // Under an unknown root nothing past its start tag is read at all.
    const std::string unknown = nested("Other", 100000);
    reader.Open(bytes_of(unknown));
    ASSERT_EQ(reader.MoveToContent(), XmlNodeType::Element);
    EXPECT_EQ(reader.Name(), "Other");
    EXPECT_LT(reader.peak_memory(), kSmallMemory + 2 * unknown.size());
}

TEST(XmlAttacks, RepeatedRefusalsDoNotAccumulateMemory) {
    XmlReader reader;
    const std::string attack = billion_laughs(10);
    std::size_t first_peak = 0;
    for (int i = 0; i < 200; ++i) {
        reader.Open(bytes_of(attack));
        EXPECT_THROW(reader.MoveToContent(), XmlException);
        if (i == 0) {
            first_peak = reader.peak_memory();
        }
    }
    EXPECT_LE(reader.peak_memory(), first_peak);
}

// Through the whole receiving path: logged as a parse error, no event, the loop ends.
TEST(XmlAttacks, EndTheReceiveLoopWithoutAnEvent) {
    engine::LogCapture log;
    signaling_test::RecordingSignaling signaling;
    SignalingReceiver receiver(signaling);
    receiver.Begin();
    EXPECT_THROW(receiver.Receive(bytes_of(signaling_test::frame(billion_laughs(10)))), XmlException);
    EXPECT_TRUE(signaling.events().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "DTD is prohibited in this XML document.\nexception stacktrace: "));
}

}  // namespace
}  // namespace tevrin
