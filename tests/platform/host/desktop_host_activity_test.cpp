/*
 * Drives the desktop host activity through its Java-style call() and follows a session from its
 * arguments to its end text. A start call checks the arguments, logs them and lets the session run
 * beside the main thread. The end text is queued for the main thread and reaches the Receiver only
 * when a later step() runs. Signaling callbacks are set in the vexo-client library, so a test that
 * needs a working session registers them before the start call. wait_until_idle() tells that the
 * session is over, not that its text was delivered.
 */
#include "platform/host/desktop_host_activity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/player_fixture.h"
#include "vexo_client.h"

namespace {

using namespace std::chrono_literals;

// Stands in for the manager: takes the end text by name on the main thread.
class Receiver final : public engine::Component {
  public:
    // The handler captures this, so the component must stay at its address while it is registered.
    // The text is stored before on_message runs, so a handler that starts another session already
    // finds it in messages.
    Receiver() {
        register_message(host::DesktopHostActivity::kNativeMessageReceived, [this](const std::string& text) {
            messages.push_back(text);
            if (on_message) {
                on_message(text);
            }
        });
    }
    std::vector<std::string> messages;
    std::function<void(const std::string&)> on_message;
};

// Builds the eleven arguments in the order the start method expects. All are text except the pose
// at index 6, a list of seven floats; the ICE servers come last. Tests change or drop arguments by
// these positions.
host::JavaArguments arguments(std::vector<float> pose = {0, 0, 0, 0, 0, 0, 1}, std::string timeout = "15") {
    return {std::string("127.0.0.1"),
            std::string("9999"),
            std::string("GL_SRGB8_ALPHA8"),
            std::string("false"),
            timeout,
            std::string("false"),
            std::move(pose),
            std::string("desk"),
            std::string("3600"),
            std::string("VexoCodecType_AUTO"),
            std::string("{\"IceServers\":[]}")};
}

// Signaling of this test: the start callback hands the library an offer at once.
extern "C" int32_t start_with_offer() {
    // The offer is handed over before the callback returns, so the session has it as soon as
    // signaling counts as started.
    host::NativeLibrary("vexo-client")
        .function<decltype(&CallCreateAnswerSdp)>("CallCreateAnswerSdp")(
            "v=0\r\nm=video 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\n");
    return 1;
}
extern "C" int32_t accept_text(const char*) {
    return 1;
}
extern "C" int32_t accept_candidate(const char*, int32_t, const char*) {
    return 1;
}
extern "C" int32_t accept() {
    return 1;
}

class DesktopHostActivityTest : public test_support::PlayerFixture {
  protected:
    // No test passes the receiver to the activity; the end text has to find it through the scene.
    DesktopHostActivityTest() { receiver_ = &create("TevrinClientManager").add_component<Receiver>(); }
    // The callbacks are kept by the loaded library and not by the fixture. Without this reset a
    // later test in the same process, such as the one where signaling never starts, would still
    // find them.
    ~DesktopHostActivityTest() override { register_signaling(false); }

    void register_signaling(bool on) {
        host::NativeLibrary library("vexo-client");
        // decltype only borrows the function's type from the header. The entry point itself is
        // looked up in the loaded library, and null clears a callback.
        library.function<decltype(&SetShouldStartSignalingFP)>("SetShouldStartSignalingFP")(
            on ? start_with_offer : nullptr);
        library.function<decltype(&SetStopSignalingFP)>("SetStopSignalingFP")(on ? accept : nullptr);
        library.function<decltype(&SetOnSdpCallBack)>("SetOnSdpCallBack")(on ? accept_text : nullptr, "");
        library.function<decltype(&SetOnIceCandidateCallBack)>("SetOnIceCandidateCallBack")(
            on ? accept_candidate : nullptr, "", 0, "");
    }

    // Gives the Java class name of the error, or "none" when the call succeeds. Exceptions of
    // other types pass through to the test.
    std::string error_class_of(host::JavaObject& activity, const host::JavaArguments& args) {
        try {
            activity.call(host::DesktopHostActivity::kStartNativeActivity, args);
        } catch (const host::JavaException& error) {
            return error.java_class();
        }
        return "none";
    }

    // Not owned: the component belongs to the player's scene.
    Receiver* receiver_;
};

TEST_F(DesktopHostActivityTest, SessionEndTextReachesTheReceiverOnTheMainThread) {
    register_signaling(true);
    host::DesktopHostActivity activity(player().main_thread_queue(), {.session_seconds = 0.05});
    activity.call(host::DesktopHostActivity::kStartNativeActivity, arguments());
    EXPECT_TRUE(activity.session_running());
    // The 10 s are an upper limit; the session itself lasts 0.05 s.
    ASSERT_TRUE(activity.wait_until_idle(10s));
    EXPECT_TRUE(receiver_->messages.empty()) << "delivered on the main thread, not the session's";
    step();
    // The queued text is delivered by the step() above and by nothing earlier.
    EXPECT_EQ(receiver_->messages, std::vector<std::string>{"Disconnected"});
    EXPECT_EQ(activity.last_arguments()->anchor_pose, (std::vector<float>{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(DesktopHostActivityTest, WhenTheEndTextArrivesTheActivityIsIdleAndTakesTheNextSession) {
    register_signaling(true);
    host::DesktopHostActivity activity(player().main_thread_queue(), {.session_seconds = 0.01});
    // As the manager may: straight back into a session from the end text's handler.
    std::vector<std::string> seen;
    receiver_->on_message = [&](const std::string&) {
        seen.push_back(std::string(activity.session_running() ? "running" : "idle") + " " +
                       activity.last_end_text().value_or("no end text"));
        // Only the first text finds one entry here, so one restart is made. It adds "none", and
        // the second session's text then arrives as the third entry and starts nothing.
        if (seen.size() == 1) {
            // "none" shows that the restart was accepted. If the activity still counted as
            // running, the entry would be an IllegalStateException.
            seen.push_back(error_class_of(activity, arguments()));
        }
    };
    activity.call(host::DesktopHostActivity::kStartNativeActivity, arguments());
    // Frames run while the session ends, so the text is taken as soon as it is posted.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Two texts are awaited, one for each session, and the deadline keeps a lost text from hanging
    // the test.
    while (receiver_->messages.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"idle Disconnected", "none", "idle Disconnected"}));
}

// The user can read what the native player got; a call refused for its arguments logs nothing.
TEST_F(DesktopHostActivityTest, TheArgumentsOfAStartAreLoggedAtInformationLevel) {
    host::DesktopHostActivity activity(player().main_thread_queue());
    // Three floats still have the right argument type, so the method is found and the refusal
    // comes from its own check of the pose length.
    EXPECT_EQ(error_class_of(activity, arguments({0, 0, 0})), "java.lang.IllegalArgumentException");
    EXPECT_TRUE(log_.texts(engine::LogLevel::Info).empty());
    // The values show how floats are printed: negative zero keeps its sign as -0, and six
    // significant digits turn -0.38268343 into -0.382683 and 0.9238795 into 0.92388.
    activity.call(host::DesktopHostActivity::kStartNativeActivity,
                  arguments({1.5f, 0.0f, -2.25f, -0.0f, -0.38268343f, 0.0f, 0.9238795f}));
    ASSERT_TRUE(activity.wait_until_idle(10s));
    EXPECT_EQ(log_.texts(engine::LogLevel::Info),
              std::vector<std::string>{
                  "[DesktopHostActivity] StartNativeActivity: server address \"127.0.0.1\", server port "
                  "\"9999\", color format \"GL_SRGB8_ALPHA8\", passthrough \"false\", connection timeout "
                  "\"15\", logging \"false\", anchor pose [1.5, 0, -2.25, -0, -0.382683, 0, 0.92388], device "
                  "name \"desk\", bandwidth \"3600\", codec \"VexoCodecType_AUTO\", ICE servers []"});
}

// The ICE servers' user names and credentials are secrets: the log names the servers by their URLs only.
TEST_F(DesktopHostActivityTest, TheLoggedArgumentsLeaveOutTheIceServersCredentials) {
    struct Case {
        std::string ice_servers;
        std::string logged;
    };
    // A server without a URL is shown as a question mark. The third text is JSON cut off before
    // its closing brackets, so nothing of it is shown, not even the URL it contains. The last is
    // no JSON at all.
    const Case cases[] = {
        {R"({"IceServers":[{"Url":"stun:stun.example.org:3478","Username":"","Credential":""},)"
         R"({"Url":"turn:turn.example.org","Username":"alice-user","Credential":"s3cret-pass"}]})",
         R"(ICE servers ["stun:stun.example.org:3478", "turn:turn.example.org"])"},
        {R"({"IceServers":[{"Username":"alice-user","Credential":"s3cret-pass"}]})", "ICE servers [?]"},
        {R"({"IceServers":[{"Url":"turn:a","Username":"alice-user","Credential":"s3cret-pass")",
         "ICE servers (not readable)"},
        {R"(alice-user s3cret-pass)", "ICE servers (not readable)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ice_servers);
        // The log is shared by all cases, and the count of one line below holds only if each case
        // starts empty.
        log_.clear();
        host::DesktopHostActivity activity(player().main_thread_queue());
        auto args = arguments();
        args.back() = c.ice_servers;
        activity.call(host::DesktopHostActivity::kStartNativeActivity, args);
        ASSERT_TRUE(activity.wait_until_idle(10s));
        const auto lines = log_.texts(engine::LogLevel::Info);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(", codec \"VexoCodecType_AUTO\", " + c.logged)) << lines[0];
        // This goes through the messages of every level, since a parse error logged elsewhere
        // could carry the secrets as well.
        for (const auto& text : log_.texts()) {
            EXPECT_EQ(text.find("s3cret-pass"), std::string::npos) << text;
            EXPECT_EQ(text.find("alice-user"), std::string::npos) << text;
        }
        EXPECT_EQ(activity.last_arguments()->ice_servers, c.ice_servers)
            << "the session still gets them whole";
    }
}

TEST_F(DesktopHostActivityTest, SignalingThatNeverStartsEndsWithAFailureText) {
    // No callbacks are registered here, so the session must end by itself with a text that tells
    // the reason.
    host::DesktopHostActivity activity(player().main_thread_queue());
    activity.call(host::DesktopHostActivity::kStartNativeActivity, arguments());
    ASSERT_TRUE(activity.wait_until_idle(10s));
    step();
    ASSERT_EQ(receiver_->messages.size(), 1u);
    EXPECT_EQ(receiver_->messages[0], "Connection failed: signaling never started");
}

TEST_F(DesktopHostActivityTest, ChecksItsArgumentsBeforeStartingAnything) {
    host::DesktopHostActivity activity(player().main_thread_queue());
    EXPECT_EQ(error_class_of(activity, arguments({0, 0, 0})), "java.lang.IllegalArgumentException");
    auto pose_as_text = arguments();
    // Text in place of the float list changes the signature, so no method matches. That is a
    // different error from a float list of the wrong length, where the method is found first.
    pose_as_text[6] = std::string("0,0,0,0,0,0,1");
    EXPECT_EQ(error_class_of(activity, pose_as_text), "java.lang.NoSuchMethodError");
    auto ten = arguments();
    ten.pop_back();
    EXPECT_EQ(error_class_of(activity, ten), "java.lang.NoSuchMethodError");
    EXPECT_FALSE(activity.session_running());
    // A refused call leaves no trace: its arguments are not kept as the last ones.
    EXPECT_FALSE(activity.last_arguments());
}

TEST_F(DesktopHostActivityTest, OneSessionAtATimeAndDestructionEndsARunningOne) {
    register_signaling(true);
    {
        // Sixty seconds is far longer than the test should take, so the session is still running
        // at the second start, and leaving the block must end it early.
        host::DesktopHostActivity activity(player().main_thread_queue(), {.session_seconds = 60});
        activity.call(host::DesktopHostActivity::kStartNativeActivity, arguments());
        EXPECT_EQ(error_class_of(activity, arguments()), "java.lang.IllegalStateException");
    }
    // Runs a frame after the activity is gone, so that a text still waiting in the queue would
    // show up.
    step();
    EXPECT_TRUE(receiver_->messages.empty()) << "an activity that is gone delivers nothing";
}

TEST_F(DesktopHostActivityTest, AMissingLibraryIsAnErrorOfTheCall) {
    // The constructor accepts an unknown library name; loading is first tried by the start call,
    // which must leave no session behind.
    host::DesktopHostActivity activity(player().main_thread_queue(), {.library = "no-such-player"});
    EXPECT_THROW(activity.call(host::DesktopHostActivity::kStartNativeActivity, arguments()),
                 host::LibraryNotFoundError);
    EXPECT_FALSE(activity.session_running());
}

}  // namespace
