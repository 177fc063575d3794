// The native bridge against the real library: sessions run by the library call the registered
// callbacks, and what the signaling object receives is forwarded into the library.
#include "runtime/client/core/android_signaling_handler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "client_fixture.h"
#include "platform/host/native_library.h"
#include "runtime/client/core/communication.h"
#include "runtime/client/signaling/sample_signaling.h"
#include "vexo_client.h"

namespace {

using tevrin::AndroidSignalingHandler;
using tevrin::Communication;

// The "SendIceCandidate 0 0" expected later takes its mid and index from here: a=mid:0 on the
// first and only m-line.
constexpr const char* kOffer =
    "v=0\no=- 1 1 IN IP4 127.0.0.1\ns=-\nt=0 0\nm=video 9 UDP/TLS/RTP/SAVPF 96\na=mid:0\n";

// Records what the bridge asks of it; Start can hand over the server's offer at once, or throw.
class ScriptedSignaling final : public tevrin::SignalingBase {
  public:
    // The call is recorded before it can throw, as in the other operations. Raising the offer
    // inside Start sends it into the library while its ShouldStartSignaling callback is still
    // running.
    void Start(std::string_view ipAddress, std::uint32_t port) override {
        record("Start " + std::string(ipAddress) + ":" + std::to_string(port));
        if (fail) {
            throw std::runtime_error("scripted failure");
        }
        SdpReceived(kOffer);
    }
    void Stop() override {
        record("Stop");
        if (fail) {
            throw std::runtime_error("scripted failure");
        }
    }
    void SendSdp(std::string_view sdp) override {
        // rfind at position 0 is a prefix test. An SDP answer is shortened to a label, since its
        // text is made by the library; anything else is recorded in full, so a failed comparison
        // shows what came.
        record(sdp.rfind("v=0", 0) == 0 ? "SendSdp answer" : "SendSdp " + std::string(sdp));
        if (fail) {
            throw std::runtime_error("scripted failure");
        }
    }
    void SendIceCandidate(std::string_view mId, std::int32_t mLineIndex, std::string_view) override {
        record("SendIceCandidate " + std::string(mId) + " " + std::to_string(mLineIndex));
        if (fail) {
            throw std::runtime_error("scripted failure");
        }
    }

    std::vector<std::string> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // Read without the mutex, so it has to be set before the library can call in.
    bool fail = false;

  private:
    void record(std::string call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class AndroidSignalingHandlerTest : public client_test::XrFixture {
  protected:
    // UseLibrary changes process-wide state that outlives the test object, so a test that named a
    // missing library must not pass that name on to the next.
    ~AndroidSignalingHandlerTest() override { Communication::UseLibrary(Communication::kLibraryName); }

    // A session of the native player, run by the library on this thread.
    std::string run_session(const char* timeout = "0") {
        static const float pose[7] = {0, 0, 0, 0, 0, 0, 1};
        const VexoSessionConfig config{
            "127.0.0.1", "9999", "GL_RGBA8",           "false", timeout, "false", pose, 7,
            "test",      "3600", "VexoCodecType_AUTO", "{}",    0.01};
        char text[256];
        // The header's declaration supplies the function pointer type, so the arguments are
        // checked against it although the function is looked up by name. The session's end text
        // comes back in the buffer.
        library_.function<decltype(&VexoRunPlayerSession)>("VexoRunPlayerSession")(&config, text,
                                                                                   sizeof text);
        return text;
    }

    host::NativeLibrary library_{"vexo-client"};
    // Built after the XrFixture base, so data_dir() is there, and before the test body installs
    // anything, so the registration calls are already in the transcript.
    client_test::Transcript transcript_{data_dir() / "transcript.txt"};
};

TEST_F(AndroidSignalingHandlerTest, InstallationRegistersTheFourCallbacksInOrderWithEmptyData) {
    AndroidSignalingHandler::InitSignalingImplementation(std::make_shared<ScriptedSignaling>());
    const auto lines = transcript_.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, "SetOnSdpCallBack");
    EXPECT_EQ(lines[0].arguments, nlohmann::json::array({"fn", ""}));
    EXPECT_EQ(lines[1].name, "SetOnIceCandidateCallBack");
    EXPECT_EQ(lines[1].arguments, nlohmann::json::array({"fn", "", 0, ""}));
    EXPECT_EQ(lines[2].name, "SetShouldStartSignalingFP");
    EXPECT_EQ(lines[3].name, "SetStopSignalingFP");
}

TEST_F(AndroidSignalingHandlerTest, EveryCallbackAnswersOneWhenTheSignalingObjectTakesTheCall) {
    auto signaling = std::make_shared<ScriptedSignaling>();
    AndroidSignalingHandler::InitSignalingImplementation(signaling);
    // The session config holds a different address, so the recorded Start shows that the start
    // callback takes Address and Port from the handler and not from the session.
    AndroidSignalingHandler::Address.set("10.1.2.3");
    AndroidSignalingHandler::Port.set(9999);
    EXPECT_EQ(run_session("5"), "Disconnected");

    EXPECT_EQ(signaling->calls(), (std::vector<std::string>{"Start 10.1.2.3:9999", "SendSdp answer",
                                                            "SendIceCandidate 0 0", "Stop"}));
    std::vector<std::string> callbacks;
    for (const auto& name : transcript_.names()) {
        if (name.rfind("callback ", 0) == 0) {
            callbacks.push_back(name);
        }
    }
    EXPECT_EQ(callbacks, (std::vector<std::string>{
                             "callback ShouldStartSignaling -> 1", "callback OnSdpCallBack -> 1",
                             "callback OnIceCandidateCallBack -> 1", "callback StopSignaling -> 1"}));
    EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

TEST_F(AndroidSignalingHandlerTest, AFailingSignalingOperationIsLoggedWithTheTagAndAnsweredWithZero) {
    auto signaling = std::make_shared<ScriptedSignaling>();
    signaling->fail = true;
    AndroidSignalingHandler::InitSignalingImplementation(signaling);
    // With the start refused the session ends before the other three callbacks are reached, which
    // is why they are called directly below.
    EXPECT_EQ(run_session(), "Connection failed: signaling never started");
    EXPECT_EQ(transcript_.named("ShouldStartSignaling").at(0).result, 0);
    EXPECT_EQ(log_.texts(engine::LogLevel::Error),
              std::vector<std::string>{"[TevrinSignalingHandler]: scripted failure"});

    // The direct handlers answer the same way for the other three operations.
    EXPECT_FALSE(AndroidSignalingHandler::OnSdpCallBack("v=0"));
    EXPECT_FALSE(AndroidSignalingHandler::OnIceCandidateCallBack(std::nullopt, 0, std::nullopt));
    EXPECT_FALSE(AndroidSignalingHandler::StopSignaling());
    // One failure from the session's start and three from the direct calls. The text is thrown
    // only inside ScriptedSignaling, so the call with neither mid nor candidate also got as far as
    // the object.
    EXPECT_EQ(log_.count("[TevrinSignalingHandler]: scripted failure"), 4u);
}

TEST_F(AndroidSignalingHandlerTest, ACallbackBeforeAnyInstallationFailsWithTheTaggedError) {
    // The fixture's reset_bridge() has set the installed object to null, whatever earlier tests
    // left there.
    EXPECT_FALSE(AndroidSignalingHandler::ShouldStartSignaling());
    EXPECT_EQ(log_.texts(engine::LogLevel::Error),
              std::vector<std::string>{"[TevrinSignalingHandler]: No signaling implementation is installed"});
}

TEST_F(AndroidSignalingHandlerTest, AStartCallbackBeforeAnyStartConnectionFailsOnTheEmptyAddress) {
    AndroidSignalingHandler::InitSignalingImplementation(std::make_shared<tevrin::SampleSignaling>());
    // Address is empty and Port is 0 after reset_bridge(), so the real TCP client has nothing to
    // connect to. The wording of its error is not fixed here; only the tag and some text after it
    // are checked.
    EXPECT_EQ(run_session(), "Connection failed: signaling never started");
    EXPECT_EQ(transcript_.named("ShouldStartSignaling").at(0).result, 0);
    const auto errors = log_.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[TevrinSignalingHandler]: ", 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("[TevrinSignalingHandler]: ").size())
        << "with the error's message";
}

TEST_F(AndroidSignalingHandlerTest, ASecondInstallationRedirectsAllFourCallbacksAndTheFirstKeepsForwarding) {
    auto first = std::make_shared<ScriptedSignaling>();
    auto second = std::make_shared<ScriptedSignaling>();
    AndroidSignalingHandler::InitSignalingImplementation(first);
    AndroidSignalingHandler::InitSignalingImplementation(second);
    EXPECT_EQ(run_session("5"), "Disconnected");
    EXPECT_TRUE(first->calls().empty());
    EXPECT_EQ(second->calls().size(), 4u);

    // The replaced object keeps its subscriptions: only the library's callbacks moved, so events
    // raised on it still enter the library.
    first->IceReceived(std::nullopt, 2, "candidate:late");
    first->SdpReceived("v=0 late");
    const auto candidates = transcript_.named("CallAddIceCandidate");
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].arguments, nlohmann::json::array({nullptr, 2, "candidate:late"}))
        << "an absent mid crosses as a null pointer";
    const auto offers = transcript_.named("CallCreateAnswerSdp");
    // The first offer was raised by the second object's Start during the session, the other by the
    // direct SdpReceived call on the first object above.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].arguments, nlohmann::json::array({kOffer}))
        << "the offer reaches the library unchanged";
    EXPECT_EQ(offers[1].arguments, nlohmann::json::array({"v=0 late"}));
}

TEST_F(AndroidSignalingHandlerTest, InstallingTheSameObjectAgainDoesNotSubscribeTwice) {
    auto signaling = std::make_shared<ScriptedSignaling>();
    auto other = std::make_shared<ScriptedSignaling>();
    AndroidSignalingHandler::InitSignalingImplementation(signaling);
    AndroidSignalingHandler::InitSignalingImplementation(other);
    AndroidSignalingHandler::InitSignalingImplementation(signaling);
    // A second subscription would send each event into the library twice; the count of 1 after two
    // installations, and one CallCreateAnswerSdp for one event, rule that out.
    EXPECT_EQ(signaling->OnSdpReceived.size(), 1u);
    EXPECT_EQ(signaling->OnIceReceived.size(), 1u);
    EXPECT_EQ(AndroidSignalingHandler::AndroidSignaling.get(), signaling);
    signaling->SdpReceived("v=0 once");
    EXPECT_EQ(transcript_.named("CallCreateAnswerSdp").size(), 1u);
}

TEST_F(AndroidSignalingHandlerTest, AMissingLibraryFailsTheInstallationAndTheForwarding) {
    auto signaling = std::make_shared<ScriptedSignaling>();
    AndroidSignalingHandler::InitSignalingImplementation(signaling);
    // The object is installed while the real library is still in use, so its subscriptions exist
    // and the later event gets as far as the library lookup.
    Communication::UseLibrary("no-such-streaming-library");
    EXPECT_THROW(AndroidSignalingHandler::InitSignalingImplementation(std::make_shared<ScriptedSignaling>()),
                 host::LibraryNotFoundError);
    EXPECT_THROW(signaling->SdpReceived("v=0"), host::LibraryNotFoundError)
        << "the error reaches the code that raised the event";
}

}  // namespace
