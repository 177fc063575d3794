/*
 * Pins what the parameter record does with its arguments and how its ICE server list is written as
 * JSON. Given values are stored as they are, even zero or a shared list; a missing device name,
 * signaling object or server list is replaced during construction, while a missing pose stays
 * empty. The JSON cases compare whole strings, so key order, spacing and escaping are all part of
 * the contract.
 */
#include "runtime/client/core/tevrin_client_parameters.h"

#include <gtest/gtest.h>

#include "client_fixture.h"

namespace {

using tevrin::CodecSettings;
using tevrin::ColorSpaceSetting;
using tevrin::IceServer;
using tevrin::IceServerList;
using tevrin::IceServerListWrapper;
using tevrin::TevrinClientParameters;

class TevrinClientParametersTest : public test_support::PlayerFixture {};

// Zero is a real bandwidth and not a request for the default, which is why it is the value passed
// here.
TEST_F(TevrinClientParametersTest, ArgumentsAreTakenAsGiven) {
    auto signaling = std::make_shared<client_test::NullSignaling>();
    auto ice = std::make_shared<IceServerList>(IceServerList{{"stun:stun.example.org:19302", "", ""}});
    const TevrinClientParameters parameters(0, CodecSettings::AV1_10Bit, true, signaling, "headset-7",
                                            ColorSpaceSetting::Linear, {1, 2, 3, 0, 0, 0, 1}, "anchor-1",
                                            "1440x1536", true, ice);
    EXPECT_EQ(parameters.Bandwidth, 0u) << "the initial 3600 never survives";
    EXPECT_EQ(parameters.PreferredCodec, CodecSettings::AV1_10Bit);
    EXPECT_TRUE(parameters.LoggingEnabled);
    EXPECT_EQ(parameters.CustomSignalingImplementation, signaling);
    EXPECT_EQ(parameters.DeviceName, "headset-7");
    // No constructor argument concerns depth; the answer is false for a record built this way.
    EXPECT_FALSE(parameters.ReceivesDepth());
    EXPECT_EQ(parameters.Colorspace, ColorSpaceSetting::Linear);
    EXPECT_EQ(parameters.AnchorPose, (std::vector<float>{1, 2, 3, 0, 0, 0, 1}));
    EXPECT_EQ(parameters.AnchorGUID, "anchor-1");
    EXPECT_EQ(parameters.Resolution, "1440x1536");
    // Compares the pointers, so a later change to the caller's list is visible through the record
    // as well.
    EXPECT_EQ(parameters.IceServers, ice) << "the caller's list itself, not a copy";
    EXPECT_TRUE(parameters.PassthroughEnabled);
}

// Two records are built from identical arguments so that their filled-in objects can be compared
// with each other.
TEST_F(TevrinClientParametersTest, MissingPiecesAreFilledInAndAMissingPoseStaysMissing) {
    const TevrinClientParameters first(3600, CodecSettings::Auto, false, nullptr, "",
                                       ColorSpaceSetting::Gamma, {}, "", "", false, nullptr);
    const TevrinClientParameters second(3600, CodecSettings::Auto, false, nullptr, "",
                                        ColorSpaceSetting::Gamma, {}, "", "", false, nullptr);
    EXPECT_EQ(first.DeviceName, "test-headset") << "the device's system name";
    ASSERT_NE(first.CustomSignalingImplementation, nullptr);
    // A signaling object shared by two records would mix up their connections and handlers, so the
    // default may not be a common instance.
    EXPECT_NE(first.CustomSignalingImplementation, second.CustomSignalingImplementation)
        << "each construction creates its own signaling object";
    ASSERT_NE(first.IceServers, nullptr);
    // The replacement is an empty list and not a null pointer, so a reader can walk through it
    // without a check.
    EXPECT_TRUE(first.IceServers->empty());
    // Also one list per record: adding a server to one must not change the other.
    EXPECT_NE(first.IceServers, second.IceServers);
    // A reader of the pose must allow for size 0: an empty argument is not turned into seven
    // zeros.
    EXPECT_TRUE(first.AnchorPose.empty()) << "the initial seven zeros are replaced too";
    // The line comes from the signaling object that the constructor made, as none was passed in.
    EXPECT_TRUE(log_.contains("[SampleSignaling]: Initialized Signaling Implementation"));
}

struct IceJsonCase {
    const char* name;
    // May be null; the wrapper must then write the same text as for an empty list.
    std::shared_ptr<IceServerList> list;
    const char* json;
};

TEST(IceServerListWrapperTest, WritesCompactJsonWithKeysInOrderAndStandardEscaping) {
    const IceJsonCase cases[] = {
        {"missing list", nullptr, R"({"IceServers":[]})"},
        {"empty list", std::make_shared<IceServerList>(), R"({"IceServers":[]})"},
        {"one STUN entry",
         std::make_shared<IceServerList>(IceServerList{{"stun:stun.l.example.com:19302", "", ""}}),
         R"({"IceServers":[{"Url":"stun:stun.l.example.com:19302","Username":"","Credential":""}]})"},
        {"escaping and order",
         std::make_shared<IceServerList>(
             IceServerList{{"turn:a", "us\"er", "pa\\ss\nw\x01"}, {"stun:b", "é", "/"}}),
         "{\"IceServers\":[{\"Url\":\"turn:a\",\"Username\":\"us\\\"er\",\"Credential\":"
         "\"pa\\\\ss\\nw\\u0001\"},"
         "{\"Url\":\"stun:b\",\"Username\":\"é\",\"Credential\":\"/\"}]}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IceServerListWrapper(c.list).ToJson(), c.json) << c.name;
    }
}

}  // namespace
