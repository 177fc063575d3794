/*
 * Checks the client that hands a session over to a host activity: the text forms of its settings,
 * the arguments of the host call and the moment at which that call is made. A test gives the
 * client its parameters, calls StartConnection and runs StartNativeActivity as a coroutine on a
 * Runner; the call then lands in a RecordingActivity, which keeps the arguments and can be told to
 * fail. One test swaps the order and starts the coroutine first, to pin how it waits for the
 * connection.
 */
#include "runtime/client/core/tevrin_android_client.h"

#include <gtest/gtest.h>

#include <limits>

#include "client_fixture.h"

namespace {

using tevrin::CodecSettings;
using tevrin::ColorSpaceSetting;
using tevrin::TevrinAndroidClient;
using tevrin::TevrinClientParameters;

TEST(TextFormsTest, ColourFormatsCodecsAndSwitches) {
    EXPECT_STREQ(tevrin::ColorFormatText(ColorSpaceSetting::Gamma), "GL_SRGB8_ALPHA8");
    EXPECT_STREQ(tevrin::ColorFormatText(ColorSpaceSetting::Linear), "GL_RGBA8");
    // A value outside the enumeration takes the same text as Linear, so a bad setting still yields
    // a usable format name.
    EXPECT_STREQ(tevrin::ColorFormatText(static_cast<ColorSpaceSetting>(7)), "GL_RGBA8");

    // Numbers 0 to 5 have texts of their own; 6, -1 and the largest int32 probe both sides of that
    // range and must fall back to AUTO. The cast from a plain number is what lets the table hold
    // values outside the range.
    const std::pair<std::int32_t, const char*> codecs[] = {
        {0, "VexoCodecType_AUTO"},
        {1, "VexoCodecType_H264"},
        {2, "VexoCodecType_H265"},
        {3, "VexoCodecType_AV1"},
        {4, "VexoCodecType_AV1_10Bit"},
        {5, "VexoCodecType_H265_10Bit"},
        {6, "VexoCodecType_AUTO"},
        {-1, "VexoCodecType_AUTO"},
        {std::numeric_limits<std::int32_t>::max(), "VexoCodecType_AUTO"},
    };
    for (const auto& [number, text] : codecs) {
        EXPECT_STREQ(tevrin::CodecText(static_cast<CodecSettings>(number)), text) << number;
    }
    EXPECT_STREQ(tevrin::BoolText(true), "true");
    EXPECT_STREQ(tevrin::BoolText(false), "false");
}

// Runs the client's routine on a behaviour of its own, as the manager does.
class Runner final : public engine::MonoBehaviour {};

class TevrinAndroidClientTest : public client_test::XrFixture {
  protected:
    // The activity is installed before the client is built, so no test depends on whether the
    // client looks it up early or late.
    TevrinAndroidClientTest() : activity_(std::make_shared<client_test::RecordingActivity>()) {
        host::set_current_activity(activity_);
        client_ = std::make_unique<TevrinAndroidClient>();
        runner_ = &create("runner").add_component<Runner>();
    }

    // Both switches are true and the pose has seven distinct-looking floats, position first, so a
    // reordered or shortened pose shows up in the comparison. The bandwidth is the one value the
    // tests vary.
    TevrinClientParameters parameters(std::uint32_t bandwidth = 0) {
        return TevrinClientParameters(
            bandwidth, CodecSettings::H265, true, signaling_, "desk-headset", ColorSpaceSetting::Gamma,
            {0.5f, 1.5f, -2.0f, 0.0f, 0.7071f, 0.0f, 0.7071f}, "", "1440x1536", true,
            std::make_shared<tevrin::IceServerList>(
                tevrin::IceServerList{{"stun:stun.example.org:19302", "", ""}}));
    }

    std::shared_ptr<client_test::RecordingActivity> activity_;
    // Kept by the fixture so that a test can compare the published signaling object with this one
    // by identity.
    std::shared_ptr<client_test::NullSignaling> signaling_ = std::make_shared<client_test::NullSignaling>();
    std::unique_ptr<TevrinAndroidClient> client_;
    Runner* runner_;
};

// Since StartConnection has already run, the coroutine reaches the host call inside
// start_coroutine and no frame has to be stepped before the arguments are read.
TEST_F(TevrinAndroidClientTest, HostActivityGetsElevenArgumentsWithThePoseAsAFloatArray) {
    log_.clear();  // the initial record's signaling object has logged its creation
    client_->SetInitializationData(parameters(0));
    client_->StartConnection("192.168.1.20", 9999, 15);
    runner_->start_coroutine(client_->StartNativeActivity());

    ASSERT_EQ(activity_->calls.size(), 1u) << "a ready client calls the host at once";
    const auto& a = activity_->calls[0];
    ASSERT_EQ(a.size(), 11u);
    // Throws if the argument is not held as a string, so reading the port or the timeout through
    // it also proves that numbers travel as text.
    const auto text = [&](std::size_t i) { return std::get<std::string>(a.at(i)); };
    EXPECT_EQ(text(0), "192.168.1.20");
    EXPECT_EQ(text(1), "9999");
    EXPECT_EQ(text(2), "GL_SRGB8_ALPHA8");
    EXPECT_EQ(text(3), "true");
    EXPECT_EQ(text(4), "15");
    EXPECT_EQ(text(5), "true");
    // The pose is the one argument that is not a string; it goes over as a float array, with its
    // values unchanged.
    EXPECT_EQ(std::get<std::vector<float>>(a.at(6)),
              (std::vector<float>{0.5f, 1.5f, -2.0f, 0.0f, 0.7071f, 0.0f, 0.7071f}));
    EXPECT_EQ(text(7), "desk-headset");
    EXPECT_EQ(text(8), "0");
    EXPECT_EQ(text(9), "VexoCodecType_H265");
    EXPECT_EQ(text(10),
              R"({"IceServers":[{"Url":"stun:stun.example.org:19302","Username":"","Credential":""}]})");

    EXPECT_EQ(log_.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"[TevrinAndroidClient]: StartNativeActivity ",
                                        "[TevrinAndroidClient]: call native activity "}));
    // The signaling object, address and port are also left in static values, beside the arguments
    // the activity receives.
    EXPECT_EQ(tevrin::AndroidSignalingHandler::AndroidSignaling.get(), signaling_);
    EXPECT_EQ(tevrin::AndroidSignalingHandler::Address.get(), "192.168.1.20");
    EXPECT_EQ(tevrin::AndroidSignalingHandler::Port.get(), 9999u);
}

// 4294967295 is the largest uint32: a signed conversion would print -1, and a locale's grouping
// would put separators into it or into 65535. Zero must come out as "0" and not as an empty text.
TEST_F(TevrinAndroidClientTest, DecimalFormsHaveNoSignSeparatorsOrLeadingZeros) {
    client_->SetInitializationData(parameters(4294967295u));
    client_->StartConnection("10.0.0.1", 65535, 0);
    runner_->start_coroutine(client_->StartNativeActivity());
    ASSERT_EQ(activity_->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(activity_->calls[0][1]), "65535");
    EXPECT_EQ(std::get<std::string>(activity_->calls[0][4]), "0");
    EXPECT_EQ(std::get<std::string>(activity_->calls[0][8]), "4294967295");
}

TEST_F(TevrinAndroidClientTest, ARoutineStartedEarlyCallsAtTheEndOfTheFrameOfStartConnection) {
    client_->SetInitializationData(parameters());
    runner_->start_coroutine(client_->StartNativeActivity());
    // Three frames pass without a StartConnection, and the waiting routine must not have called
    // the host in any of them.
    step(3);
    EXPECT_TRUE(activity_->calls.empty());

    // The call must come after this frame's LateUpdate: record which phase it happened in.
    struct Watcher final : engine::MonoBehaviour {
        TevrinAndroidClient* client;
        bool connect_now = false;
        bool late_update_ran = false;
        void Update() override {
            // Cleared at the start of each Update, so a true seen by the host call can come only
            // from this frame's LateUpdate and not from the frame before.
            late_update_ran = false;
            if (connect_now) {
                client->StartConnection("127.0.0.1", 9999, 15);
                connect_now = false;
            }
        }
        void LateUpdate() override { late_update_ran = true; }
    };
    auto& watcher = create("watcher").add_component<Watcher>();
    watcher.client = client_.get();
    bool called_after_late_update = false;
    // Copies the flag at the moment of the call; reading it after step() would show true whenever
    // the call had been made.
    activity_->on_call = [&] { called_after_late_update = watcher.late_update_ran; };
    // One frame without a connection leaves late_update_ran set, which is the stale state that the
    // reset in Update has to clear in the next frame.
    step();
    watcher.connect_now = true;
    step();
    ASSERT_EQ(activity_->calls.size(), 1u) << "called in the frame in which StartConnection ran";
    EXPECT_TRUE(called_after_late_update);
    EXPECT_EQ(log_.count("[TevrinAndroidClient]: StartNativeActivity "), 1u)
        << "the first line is not repeated";
    step(3);
    EXPECT_EQ(activity_->calls.size(), 1u) << "one call per StartConnection";
}

TEST_F(TevrinAndroidClientTest, StartConnectionClearsTheFailureMark) {
    client_->HasConnectionFailed = true;
    client_->StartConnection("127.0.0.1", 1, 1);
    EXPECT_FALSE(client_->HasConnectionFailed);
}

// The activity's error reaches the handler as an exception text during start_coroutine. The line
// logged after a successful call must then be absent, since it would claim a call that did not
// succeed.
TEST_F(TevrinAndroidClientTest, AFailingHostCallGoesToTheGivenHandlerAndSkipsTheLastLine) {
    activity_->fail = true;
    client_->SetInitializationData(parameters());
    client_->StartConnection("127.0.0.1", 9999, 15);
    std::string error;
    runner_->start_coroutine(
        client_->StartNativeActivity([&](const std::exception& e) { error = e.what(); }));
    EXPECT_EQ(error, "java.lang.RuntimeException: the activity refused");
    EXPECT_FALSE(log_.mentions("[TevrinAndroidClient]: call native activity "));
}

TEST_F(TevrinAndroidClientTest, NoCurrentActivityIsAFailureOfTheCall) {
    host::set_current_activity(nullptr);
    // Built after the activity was removed, unlike client_. Construction and StartConnection get
    // by without an activity; the lack of one is reported through the handler when the routine
    // makes its call.
    TevrinAndroidClient client;
    client.SetInitializationData(parameters());
    client.StartConnection("127.0.0.1", 9999, 15);
    std::string error;
    runner_->start_coroutine(client.StartNativeActivity([&](const std::exception& e) { error = e.what(); }));
    EXPECT_NE(error.find("currentActivity"), std::string::npos) << error;
}

}  // namespace
