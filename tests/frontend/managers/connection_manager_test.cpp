#include "frontend/managers/connection_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "connection_flow_fixture.h"
#include "frontend/alignment/alignment_manager.h"
#include "frontend/history/action_type.h"
#include "frontend/utilities/connection_controller.h"
#include "frontend/utilities/date_time_extensions.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/xr/bounds_control.h"
#include "runtime/client/signaling/sample_signaling.h"

namespace {

using tevrin::ConnectionManager;

class ConnectionManagerTest : public connection_test::ConnectionFlowFixture {
  protected:
    ConnectionManagerTest() : activity_(std::make_shared<client_test::RecordingActivity>()) {
        build_scene(activity_);
    }

    // The host's address and port arguments of each call.
    std::vector<std::string> sessions() const {
        std::vector<std::string> out;
        for (const auto& call : activity_->calls) {
            out.push_back(std::get<std::string>(call[0]) + ":" + std::get<std::string>(call[1]));
        }
        return out;
    }

    void host_sends(const std::string& text) {
        player().main_thread_queue()->send_message("TevrinClientManager", "NativeMessageReceived", text);
        step();
    }

    std::shared_ptr<client_test::RecordingActivity> activity_;
};

struct AddressCase {
    const char* typed;
    const char* session;   // host and port given to the client; empty when the address is invalid
    const char* recorded;  // the history entry and the last connected address
};

TEST_F(ConnectionManagerTest, AddressFormsDecideWhatIsRecordedAndWhereTheSessionGoes) {
    const AddressCase cases[] = {
        {"192.168.1.20", "192.168.1.20:9999", "192.168.1.20:9999"},
        {"192.168.1.20:5000", "192.168.1.20:5000", "192.168.1.20:5000"},
        {"192.168.1.20: +5001", "192.168.1.20:5001", "192.168.1.20:5001"},
        {"192.168.1.21:1", "192.168.1.21:1", "192.168.1.21:1"},
        {"192.168.1.21:65535", "192.168.1.21:65535", "192.168.1.21:65535"},
        {"999.1.1.1", "10.0.0.99:9999", "999.1.1.1:9999"},
        {"dual.example:7000", "10.1.2.3:7000", "dual.example:7000"},
        {"192.168.1.20:", "", ""},
        {":5000", "", ""},
        {"a:b:c", "", ""},
        {"::1", "", ""},
        {"192.168.1.20:0", "", ""},
        {"192.168.1.20:65536", "", ""},
        {"192.168.1.20:4294967295", "", ""},
        {"192.168.1.20:port", "", ""},
        {"   ", "", ""},
        {"", "", ""},
        {" 192.168.1.20", "", ""},
        {"my host", "", ""},
        {"v6only.example", "", ""},
        {"unknown.example", "", ""},
        {"broken.example", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto before = entries();
        const std::string lastBefore = settings().CurrentSettings()->LastConnectedIP;
        const std::size_t callsBefore = activity_->calls.size();
        manager_->Connect(c.typed);
        if (*c.session == '\0') {
            EXPECT_EQ(dialog(), std::make_pair(std::string("Invalid IP Address"),
                                               std::string("Please enter a valid IP address to connect!")));
            EXPECT_EQ(activity_->calls.size(), callsBefore) << "no session is started";
            EXPECT_EQ(entries(), before) << "nothing is recorded";
            EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, lastBefore);
            EXPECT_TRUE(loader_->running());
        } else {
            ASSERT_EQ(activity_->calls.size(), callsBefore + 1);
            EXPECT_EQ(sessions().back(), c.session);
            EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, c.recorded);
            const auto now = entries();
            EXPECT_NE(std::find(now.begin(), now.end(), std::string(c.recorded) + " tracked"), now.end());
            // Back to the menu for the next case.
            host_sends("Disconnected");
        }
        dialogs_->ForceDismiss();
    }
}

TEST_F(ConnectionManagerTest, TheSameServerIsFoundAgainAndAnotherPortIsANewEntry) {
    const auto clock = tevrin::DateTimeExtensions::SetClock(
        [] { return tevrin::LocalDateTime(std::chrono::milliseconds(1'700'000'000'000)); });
    manager_->Connect("dual.example:7000");
    host_sends("Disconnected");
    tevrin::DateTimeExtensions::SetClock(
        [] { return tevrin::LocalDateTime(std::chrono::milliseconds(1'700'000'060'000)); });
    manager_->Connect("dual.example:7000");
    host_sends("Disconnected");
    EXPECT_EQ(entries(), std::vector<std::string>{"dual.example:7000 tracked"});
    EXPECT_EQ(store().servers().begin()->second->LastConnection, 20231114221420000u)
        << "the later connection is the one kept";
    manager_->Connect("dual.example:7001");
    host_sends("Disconnected");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"dual.example:7000 tracked", "dual.example:7001 tracked"}));
    tevrin::DateTimeExtensions::SetClock(clock);
}

TEST_F(ConnectionManagerTest, TheHistoryControllersConnectCommandConnectsToTheEntrysAddressAndPort) {
    auto known = std::make_shared<tevrin::HistoryElement>("dual.example", 7100, 0, 0, "");
    controller_->ProcessCommand("AddNewServer", binding::Value(known), nullptr);
    ASSERT_EQ(entries(), std::vector<std::string>{"dual.example:7100"});
    controller_->ProcessCommand("ConnectToServer", binding::Value(known), nullptr);
    EXPECT_EQ(entries(), std::vector<std::string>{"dual.example:7100 tracked"});
    EXPECT_EQ(sessions(), std::vector<std::string>{"10.1.2.3:7100"});
    EXPECT_NE(store().servers().begin()->second->LastConnection, 0u);
}

TEST_F(ConnectionManagerTest, SessionParametersComeFromTheSettingsWithOneStunServer) {
    settings().SetValue("settings.ConnectionTimeout", std::uint32_t{42});
    settings().SetValue("settings.EnableLogging", true);
    settings().SetValue("settings.CodecPreference", tevrin::CodecSettings::H265);
    settings().SetValue("settings.ColorSpaceOfClient", tevrin::ColorSpaceSetting::Linear);
    manager_->Connect("192.168.1.20");
    ASSERT_EQ(activity_->calls.size(), 1u);
    const auto& call = activity_->calls[0];
    EXPECT_EQ(std::get<std::string>(call[2]), "GL_RGBA8");
    EXPECT_EQ(std::get<std::string>(call[4]), "42");
    EXPECT_EQ(std::get<std::string>(call[5]), "true");
    EXPECT_EQ(std::get<std::string>(call[8]),
              std::to_string(settings().CurrentSettings()->ServerBandwidthKbps));
    EXPECT_EQ(std::get<std::string>(call[9]), "VexoCodecType_H265");
    EXPECT_EQ(std::get<std::string>(call[10]),
              R"({"IceServers":[{"Url":"stun:stun.l.google.com:19302","Username":"","Credential":""}]})");

    // Without an anchored origin: zero position, identity rotation, the mirrored parts negative zeros.
    const auto pose = std::get<std::vector<float>>(call[6]);
    ASSERT_EQ(pose, (std::vector<float>{0, 0, 0, 0, 0, 0, 1}));
    const bool negative[] = {false, false, true, true, true, false, false};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(std::signbit(pose[i]), negative[i]) << "pose[" << i << "]";
    }

    host_sends("Disconnected");
    manager_->_stunServerHost = "stun.example.org";
    manager_->Connect("192.168.1.20");
    EXPECT_EQ(std::get<std::string>(activity_->calls.back()[10]),
              R"({"IceServers":[{"Url":"stun:stun.example.org:19302","Username":"","Credential":""}]})");
}

TEST_F(ConnectionManagerTest, AnAnchoredOriginGoesWithTheSessionMirroredAlongZ) {
    // Only the origin matters here: the component stays switched off, so its start (which needs a full
    // alignment scene) never runs.
    auto& alignmentObject = create("Alignment", nullptr, false);
    auto* alignment = &alignmentObject.add_component<tevrin::AlignmentManager>();
    alignment->set_enabled(false);
    auto& marker = create("Origin Marker");
    alignment->_originMarker = &marker;
    alignment->_boundsControl = &marker.add_component<xr::BoundsControl>();
    alignment->_confirmButton = &create("Confirm").add_component<ui::PressableButton>();
    alignment->_realignButton = &create("Realign").add_component<ui::PressableButton>();
    marker.transform().set_position({1.0f, 2.0f, 3.0f});
    marker.transform().set_rotation(glm::normalize(engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f)));
    alignmentObject.set_active(true);
    alignment->ConfirmOrigin();
    ASSERT_TRUE(alignment->IsAnchored());

    manager_->Connect("192.168.1.20");
    ASSERT_EQ(activity_->calls.size(), 1u);
    const auto pose = std::get<std::vector<float>>(activity_->calls[0][6]);
    const auto r = alignment->OriginRotation;
    const std::vector<float> expected{1.0f, 2.0f, -3.0f, -r.x, -r.y, r.z, r.w};
    ASSERT_EQ(pose.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(pose[i], expected[i], 1e-5f) << "pose[" << i << "]";
    }
}

TEST_F(ConnectionManagerTest, TheReturnShowsTheHomePageAndTellsHowTheSessionEnded) {
    const struct {
        const char* end_text;
        const char* header;
        const char* body;
    } cases[] = {
        {"Session Disconnected", ConnectionManager::DISCONNECTED_HEADER,
         ConnectionManager::DISCONNECTED_MESSAGE},
        {"Connection failed: no offer", ConnectionManager::UNABLE_TO_CONNECT_HEADER,
         ConnectionManager::UNABLE_TO_CONNECT_MESSAGE},
    };
    int dismissed = 0;
    auto counting = manager_->DisconnectedDialogDismissed.connect([&] { ++dismissed; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end_text);
        const auto signaling = manager_->Signaling();
        manager_->Connect("192.168.1.20");
        ASSERT_FALSE(loader_->running());
        host_sends(c.end_text);
        EXPECT_TRUE(home_page_shown());
        EXPECT_EQ(dialog(), std::make_pair(std::string(c.header), std::string(c.body)));
        EXPECT_TRUE(panel_follows());
        EXPECT_NE(manager_->Signaling(), signaling) << "a fresh signaling object for the next session";
        EXPECT_NE(manager_->Signaling(), nullptr);

        const int before = dismissed;
        press("Neutral");
        EXPECT_EQ(dialog(), std::nullopt);
        EXPECT_FALSE(panel_follows()) << "OK stops the panel following the user";
        EXPECT_EQ(dismissed, before + 1);
        EXPECT_TRUE(log_.contains("[ConnectionManager]:ResetPanelAfterDisconnection "));
    }
}

TEST_F(ConnectionManagerTest, OkOnTheInvalidAddressDialogStopsThePanelFollowing) {
    panel_->ToggleFollowingUser(false, true);
    ASSERT_TRUE(panel_follows());
    manager_->Connect("a:b:c");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialogs_->ActiveDialog()->button_label(ui::DialogButtonType::Neutral),
              std::optional<std::string>("OK"));
    press("Neutral");
    EXPECT_FALSE(panel_follows());
}

TEST_F(ConnectionManagerTest, TheConnectButtonPassesTheAddressFieldsText) {
    auto& field = create("Address Field").add_component<ui::TextInputField>();
    auto& buttonObject = create("Connect Button");
    auto& button = buttonObject.add_component<ui::PressableButton>();
    auto& controllerObject = create("Connect Controller", nullptr, false);
    auto& connect = controllerObject.add_component<tevrin::ConnectionController>();
    connect._connectButton = &button;
    controllerObject.set_active(true);
    EXPECT_EQ(connect._connectionManager.get(), manager_) << "found in the scene when none is set";

    connect.ConnectButtonClicked();
    EXPECT_TRUE(activity_->calls.empty()) << "no field: nothing happens";

    connect._ipInputField = &field;
    field.set_text("192.168.1.30:6000");
    connect.ConnectButtonClicked();
    EXPECT_EQ(sessions(), std::vector<std::string>{"192.168.1.30:6000"});
}

}  // namespace
