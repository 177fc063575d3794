/*
 * Follows a session through the manager, from the running XR loader to the host activity and back.
 * The manager's signals, the loader's steps and the host call all append to one list, events_,
 * stamped with the time the player has slept, so a single comparison pins both the order and the
 * place of the wait. start_session() hands over the settings and then connects; host_sends()
 * queues the activity's closing message and steps one frame to deliver it. Failures of the loader
 * and of the activity are switched on per test.
 */
#include "runtime/client/core/tevrin_client_manager.h"

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "runtime/client/core/tevrin_client_parameters.h"

namespace {

using tevrin::TevrinClientManager;
using tevrin::TevrinClientParameters;

class TevrinClientManagerTest : public client_test::XrFixture {
  protected:
    TevrinClientManagerTest() : activity_(std::make_shared<client_test::RecordingActivity>()) {
        host::set_current_activity(activity_);
        manager_ = &create("TevrinClientManager").add_component<TevrinClientManager>();
        // Builds a handler that writes the signal's name and the sleep count at the time it fires,
        // for example "OnTevrinTerminated slept=0".
        const auto record = [this](const char* name) {
            return
                [this, name] { events_.push_back(std::string(name) + " slept=" + std::to_string(slept())); };
        };
        recording_.push_back(manager_->SwitchingToNative.connect(record("SwitchingToNative")));
        recording_.push_back(manager_->OnTevrinTerminated.connect(record("OnTevrinTerminated")));
        recording_.push_back(manager_->SwitchedFromNative.connect(record("SwitchedFromNative")));
        // A step that fails is recorded too, with " failed" after its name, so the list shows that
        // it was attempted.
        loader_->set_observer([this](xr::LoaderStep step, bool ok) {
            events_.push_back(std::string(xr::to_string(step)) + (ok ? "" : " failed") +
                              " slept=" + std::to_string(slept()));
        });
        activity_->on_call = [this] { events_.push_back("host call slept=" + std::to_string(slept())); };
    }

    // Total time slept so far. It grows over the whole test, so a second session in the same test
    // would not start from 0.
    long long slept() const { return player_->slept().count(); }

    void start_session() {
        manager_->SetTevrinSettings(TevrinClientParameters(
            3600, tevrin::CodecSettings::Auto, false, std::make_shared<client_test::NullSignaling>(), "",
            tevrin::ColorSpaceSetting::Gamma, {0, 0, 0, 0, 0, 0, 1}, "", "", false, nullptr));
        // Comes after SetTevrinSettings because the host call is made before this returns and
        // takes its arguments from those settings.
        manager_->StartConnection("127.0.0.1", 9999, 15);
    }

    // As the host activity does it: through the main-thread queue, by object and operation name.
    void host_sends(const std::string& text) {
        player().main_thread_queue()->send_message("TevrinClientManager", "NativeMessageReceived", text);
        // The message only waits in the queue until a frame runs; without this step the manager
        // would not have received it.
        step();
    }

    std::shared_ptr<client_test::RecordingActivity> activity_;
    TevrinClientManager* manager_;
    std::vector<std::string> events_;
    // Declared after events_ and therefore destroyed before it: the connections go first, then the
    // list their handlers write to.
    std::vector<engine::Connection> recording_;
};

// The word is looked for anywhere and in any case, but it has to be complete: "Disconnecte" is one
// letter short and counts as a failure, as does the empty text.
TEST(IsNormalEndTest, DisconnectedInAnyCaseAnywhereInTheText) {
    const std::pair<const char*, bool> cases[] = {
        {"Disconnected", true},
        {"disconnected", true},
        {"DISCONNECTED", true},
        {"Session ended: dIsCoNnEcTeD by the server", true},
        {"Disconnecte", false},
        {"Disconnect", false},
        {"", false},
        {"Connection failed: no offer from the server within 15 s", false},
    };
    for (const auto& [text, normal] : cases) {
        EXPECT_EQ(tevrin::IsNormalEnd(text), normal) << '"' << text << '"';
    }
}

TEST_F(TevrinClientManagerTest, StartConnectionStopsXrAndCallsTheHostBeforeItReturns) {
    start_session();
    // XR is stopped and deinitialized before the host call, so the two never hold the headset
    // session at once. All four entries are present as soon as start_session() returns, with no
    // frame stepped and no time slept.
    EXPECT_EQ(events_, (std::vector<std::string>{"SwitchingToNative slept=0", "stop slept=0",
                                                 "deinitialize slept=0", "host call slept=0"}));
    EXPECT_FALSE(loader_->running());
    EXPECT_FALSE(manager_->Client()->HasConnectionFailed);
}

TEST_F(TevrinClientManagerTest, EndTextRestartsXrAfterTheBlockAndRaisesTheEventsInOrder) {
    start_session();
    // Drops the entries of the start, so that the comparison below covers the way back alone.
    events_.clear();
    log_.clear();
    host_sends("Session Disconnected");
    // The count jumps from 0 to 1000 between the first two entries: OnTevrinTerminated fires
    // before the wait, and the loader is started after it. SwitchedFromNative comes last, once XR
    // is up again.
    EXPECT_EQ(events_, (std::vector<std::string>{"OnTevrinTerminated slept=0", "initialize slept=1000",
                                                 "start slept=1000", "SwitchedFromNative slept=1000"}));
    EXPECT_TRUE(loader_->running());
    EXPECT_FALSE(manager_->Client()->HasConnectionFailed);
    EXPECT_EQ(log_.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"[TevrinClientManager]: Message received:Session Disconnected",
                                        "[TevrinClientManager]:Reinitialized OpenXR!"}));
}

// Each pass starts a new session on the same manager, so a mark left by the text before it would
// be cleared by the start and has to be set afresh by its own text.
TEST_F(TevrinClientManagerTest, AnEndTextWithoutDisconnectedMarksTheSessionFailedUntilTheNextStart) {
    for (const char* text : {"Disconnect", "", "Connection failed: signaling never started"}) {
        start_session();
        host_sends(text);
        EXPECT_TRUE(manager_->Client()->HasConnectionFailed) << '"' << text << '"';
    }
    start_session();
    EXPECT_FALSE(manager_->Client()->HasConnectionFailed) << "cleared when the next session starts";
    host_sends("disconnected");
    EXPECT_FALSE(manager_->Client()->HasConnectionFailed);
}

// Both loader steps are told to fail. The start is still attempted after the failed initialize,
// and SwitchedFromNative still fires, so listeners waiting to return to the menu are not left
// hanging.
TEST_F(TevrinClientManagerTest, AFailedRestartStillRaisesSwitchedFromNative) {
    start_session();
    loader_->set_outcome(xr::LoaderStep::Initialize, false);
    loader_->set_outcome(xr::LoaderStep::Start, false);
    events_.clear();
    host_sends("Disconnected");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"OnTevrinTerminated slept=0", "initialize failed slept=1000",
                                        "start failed slept=1000", "SwitchedFromNative slept=1000"}));
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[VEXOOpenXRManager] : Initializing the engine's OpenXR loader failed."));
}

// The error is logged during StartConnection, but the return to the menu waits for the next frame.
// A caller of StartConnection therefore never sees the session end before the call has come back.
TEST_F(TevrinClientManagerTest, AFailingHostCallReturnsToTheMenuAsAFailedSessionInTheNextFrame) {
    activity_->fail = true;
    start_session();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[TevrinClientManager]: Unable to start the native activity: "
                              "java.lang.RuntimeException: the activity refused"));
    EXPECT_EQ(events_.back(), "host call slept=0") << "nothing returns inside StartConnection";
    events_.clear();
    step();
    EXPECT_EQ(events_, (std::vector<std::string>{"OnTevrinTerminated slept=0", "initialize slept=1000",
                                                 "start slept=1000", "SwitchedFromNative slept=1000"}));
    EXPECT_TRUE(loader_->running());
    // No closing text arrived from the activity here; the failed call by itself marks the session
    // as failed.
    EXPECT_TRUE(manager_->Client()->HasConnectionFailed);
    EXPECT_FALSE(log_.mentions("[TevrinAndroidClient]: call native activity "));
}

// Raising the client's own signal passes on the one event; the loader is not touched and nothing
// sleeps.
TEST_F(TevrinClientManagerTest, ClientTerminationIsPassedOnAsOnTevrinTerminated) {
    manager_->Client()->OnConnectionTerminated({});
    EXPECT_EQ(events_, std::vector<std::string>{"OnTevrinTerminated slept=0"});
}

TEST_F(TevrinClientManagerTest, ResourcesPathStartsAtThePackagedData) {
    EXPECT_EQ(manager_->ResourcesPath(), (data_dir() / "packaged").string());
}

}  // namespace
