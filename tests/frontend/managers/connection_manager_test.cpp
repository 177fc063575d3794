/*
 * Drives the connection manager from typed text to the session's launch arguments and back to the
 * menu. The host activity only records its calls, so a session lasts until a test sends the text
 * that ends it. Each connect can leave traces in four places, which the checks compare: the
 * recorded calls, the history entries, the last connected address and the dialog. Most address
 * rules sit in tables that run through one shared helper in a single scene, so every row must end
 * its session and dismiss its dialog before the next.
 */
#include "frontend/managers/connection_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "connection_flow_fixture.h"
#include "frontend/alignment/alignment_manager.h"
#include "frontend/history/action_type.h"
#include "frontend/history/date_time_extensions.h"
#include "frontend/managers/connection_controller.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"
#include "platform/xr/bounds_control.h"
#include "runtime/client/signaling/sample_signaling.h"

namespace {

using tevrin::ConnectionManager;

struct AddressCase {
    const char* typed;
    const char* session;   // host and port given to the client; empty when the address is invalid
    const char* recorded;  // the history entry and the last connected address
};

class ConnectionManagerTest : public connection_test::ConnectionFlowFixture {
  protected:
    // The recording activity is handed to build_scene because the client manager takes hold of the
    // current activity when it is made.
    ConnectionManagerTest() : activity_(std::make_shared<client_test::RecordingActivity>()) {
        build_scene(activity_);
    }

    // The host's address and port arguments of each call.
    std::vector<std::string> sessions() const {
        // The first two arguments are the host and the port, both passed as text. An argument of
        // another type would make std::get throw and fail the test.
        std::vector<std::string> out;
        for (const auto& call : activity_->calls) {
            out.push_back(std::get<std::string>(call[0]) + ":" + std::get<std::string>(call[1]));
        }
        return out;
    }

    // The message takes the native side's way: it is queued for the object with this name and
    // handled in the next frame. The name must match the one the fixture gives the client
    // manager's object.
    void host_sends(const std::string& text) {
        player().main_thread_queue()->send_message("TevrinClientManager", "NativeMessageReceived", text);
        step();
    }

    // Connects with the typed text and checks the dialog, what is recorded and where the session goes.
    void check_connect(const AddressCase& c) {
        // The label is cut to 80 characters because one table holds an address of 40000 letters,
        // which would swamp a failure message.
        SCOPED_TRACE(std::string(c.typed).substr(0, 80));
        // Rows share one scene and the history grows from row to row, so a refused row is compared
        // with a snapshot and not with an empty state.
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
            // The count is asserted before the last session is read: without a new call, the value
            // would belong to an earlier row, or there would be none at all.
            ASSERT_EQ(activity_->calls.size(), callsBefore + 1);
            EXPECT_EQ(sessions().back(), c.session);
            EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, c.recorded);
            const auto now = entries();
            // The entry is searched for rather than compared with the whole list, since earlier
            // rows have left theirs behind.
            EXPECT_NE(std::find(now.begin(), now.end(), std::string(c.recorded) + " tracked"), now.end());
            // Back to the menu for the next case.
            host_sends("Disconnected");
        }
        // Both branches leave a dialog up, either the invalid address notice or the one about the
        // ended session.
        dialogs_->ForceDismiss();
    }

    std::shared_ptr<client_test::RecordingActivity> activity_;
};

TEST_F(ConnectionManagerTest, AddressFormsDecideWhatIsRecordedAndWhereTheSessionGoes) {
    // An address without a port gets the default port, 9999 here. Typed ports may run from 1 to
    // 65535: both ends are accepted, while 0 and 65536 are refused. White space and a plus sign
    // before the port are tolerated, so ": +5001" gives 5001, but a space before the address is
    // not. More than one colon makes the text invalid, which rules out IPv6 forms such as "::1".
    const AddressCase cases[] = {
        {"192.168.1.20", "192.168.1.20:9999", "192.168.1.20:9999"},
        {"192.168.1.20:5000", "192.168.1.20:5000", "192.168.1.20:5000"},
        {"192.168.1.20: +5001", "192.168.1.20:5001", "192.168.1.20:5001"},
        {"192.168.1.21:1", "192.168.1.21:1", "192.168.1.21:1"},
        {"192.168.1.21:65535", "192.168.1.21:65535", "192.168.1.21:65535"},
        {"999.1.1.1", "", ""},  // the resolver would answer, but a numeric last label is no name
        {"017.0.0.1", "", ""},
        {"12", "", ""},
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
        check_connect(c);
    }
}

// A default port no session can use (a hand-edited record) refuses an address typed without a port, as a
// typed one would be; a typed port still connects.
TEST_F(ConnectionManagerTest, AStoredDefaultPortNoSessionCanUseRefusesAnAddressWithoutAPort) {
    // The store neither loads nor takes such a port; the flow does not lean on that, so it is published
    // past the store's own check here.
    for (const std::uint32_t port : {0u, 65536u, 4294967295u}) {
        SCOPED_TRACE(port);
        // The qualified name calls the base class's SetValue directly and so passes by the
        // override in the settings store, which would not take such a port.
        settings().binding::DataSourceGOBase::SetValue("settings.DefaultPort", binding::Value(port), true);
        // Both a numeric address and a resolvable name are tried, because either would connect if
        // the port were usable.
        check_connect({"192.168.1.20", "", ""});
        check_connect({"dual.example", "", ""});
    }
    // The last bad default, 4294967295, is still in force here, so this shows that a typed port
    // does not consult it.
    check_connect({"192.168.1.20:5000", "192.168.1.20:5000", "192.168.1.20:5000"});
}

// The real resolver: numeric shorthands never reach it, names are looked up as names (localhost is in
// every hosts file), and a name too long to be one is refused before anything scans it deeply.
TEST_F(ConnectionManagerTest, AddressTextsThroughTheSystemResolver) {
    // The empty function replaces the fixture's table, so the lookups below go to the system.
    ConnectionManager::SetHostResolver({});
    // One character longer than a host name may be: labels of 63, 63, 63 and 62 letters.
    const std::string longestName = std::string(63, 'a') + "." + std::string(63, 'b') + "." +
                                    std::string(63, 'c') + "." + std::string(62, 'd');
    // The sum is 63 + 1 + 63 + 1 + 63 + 1 + 62 = 254, with no single label over the 63 letters
    // allowed. Only the total length can be the reason for the refusal.
    ASSERT_EQ(longestName.size(), 254u);
    // The case table keeps bare pointers into these strings, so they have to live as long as the
    // loop that reads them.
    const std::string huge(40000, 'a');
    const std::string hugeWithPort = huge + ":7000";
    // Many system resolvers read "127.1", "0x7f.1" or "2130706433" as 127.0.0.1. They must be
    // refused by their form, since a lookup could well succeed and connect to an address nobody
    // typed in full.
    const AddressCase cases[] = {
        {"localhost", "127.0.0.1:9999", "localhost:9999"},
        {"localhost:7000", "127.0.0.1:7000", "localhost:7000"},
        {"127.0.0.1:7001", "127.0.0.1:7001", "127.0.0.1:7001"},
        {"12", "", ""},
        {"12:7000", "", ""},
        {"1.2.3", "", ""},
        {"0x7f.1", "", ""},
        {"0x7f.0x1", "", ""},
        {"2130706433", "", ""},
        {"127.1", "", ""},
        {"017.0.0.1", "", ""},
        {"127.000.0.1", "", ""},
        {"127.0.0.1.", "", ""},
        {"localhost..", "", ""},
        {"localhost:0", "", ""},
        {"localhost:70000", "", ""},
        {longestName.c_str(), "", ""},
        {huge.c_str(), "", ""},
        {hugeWithPort.c_str(), "", ""},
    };
    for (const auto& c : cases) {
        check_connect(c);
    }
}

TEST_F(ConnectionManagerTest, TheSameServerIsFoundAgainAndAnotherPortIsANewEntry) {
    // SetClock returns the clock it replaces. The first result is kept and put back at the end,
    // because the clock is shared with the other tests in the process.
    const auto clock = tevrin::DateTimeExtensions::SetClock(
        [] { return tevrin::LocalDateTime(std::chrono::milliseconds(1'700'000'000'000)); });
    manager_->Connect("dual.example:7000");
    host_sends("Disconnected");
    // The clock moves on by 60 seconds, from 22:13:20 to 22:14:20. The stored stamp therefore ends
    // in 221420000, where the first connection alone would have left 221320000.
    tevrin::DateTimeExtensions::SetClock(
        [] { return tevrin::LocalDateTime(std::chrono::milliseconds(1'700'000'060'000)); });
    manager_->Connect("dual.example:7000");
    host_sends("Disconnected");
    EXPECT_EQ(entries(), std::vector<std::string>{"dual.example:7000 tracked"});
    EXPECT_EQ(store().servers().begin()->second->LastConnection, 20231114221420000u)
        << "the later connection is the one kept";
    // The host is the same and only the port differs, which is enough for a new entry.
    manager_->Connect("dual.example:7001");
    host_sends("Disconnected");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"dual.example:7000 tracked", "dual.example:7001 tracked"}));
    tevrin::DateTimeExtensions::SetClock(clock);
}

TEST_F(ConnectionManagerTest, TheHistoryControllersConnectCommandConnectsToTheEntrysAddressAndPort) {
    auto known = std::make_shared<tevrin::HistoryElement>("dual.example", 7100, 0, 0, "");
    controller_->ProcessCommand("AddNewServer", binding::Value(known), nullptr);
    // Adding a server does not track it. The flag seen after the next command therefore comes from
    // connecting.
    ASSERT_EQ(entries(), std::vector<std::string>{"dual.example:7100"});
    controller_->ProcessCommand("ConnectToServer", binding::Value(known), nullptr);
    // The list still has one element, so the flow found the known entry and updated it instead of
    // recording a second.
    EXPECT_EQ(entries(), std::vector<std::string>{"dual.example:7100 tracked"});
    EXPECT_EQ(sessions(), std::vector<std::string>{"10.1.2.3:7100"});
    EXPECT_NE(store().servers().begin()->second->LastConnection, 0u);
}

// An entry that cannot be connected to is neither tracked nor stamped: the flow validates first.
TEST_F(ConnectionManagerTest, TheConnectCommandOnAnInvalidEntryRecordsNothing) {
    // The first three rows fail by the form of the address and the last by its port, as 70000 is
    // above 65535. The port is stored as a 32-bit number, so an entry can hold such a value.
    const struct {
        const char* address;
        std::uint32_t port;
        bool bookmarked;
    } cases[] = {
        {"017.0.0.1", 9000, true}, {"12", 9000, false}, {"1.2.3", 9000, true}, {"192.168.1.20", 70000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        auto entry = std::make_shared<tevrin::HistoryElement>(c.address, c.port, 0, 0, "Lab");
        entry->IsBookmarked = c.bookmarked;
        // The two flags are set as opposites, so each entry belongs to exactly one list. For the
        // bookmarked rows, an unwanted " tracked" would show in the comparison below.
        entry->IsTrackedInHistory = !c.bookmarked;
        store().AddEntry(entry);
        // The snapshot is taken after the row's own entry has been added, so any difference is due
        // to the command.
        const auto before = entries();
        controller_->ProcessCommand("ConnectToServer", binding::Value(entry), nullptr);
        EXPECT_EQ(dialog(), std::make_pair(std::string(ConnectionManager::INVALID_IP_HEADER),
                                           std::string(ConnectionManager::INVALID_IP_MESSAGE)));
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(entry->LastConnection, 0u);
        EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, "");
        // The activity is never reset, so this covers all rows run so far and not just the present
        // one.
        EXPECT_TRUE(activity_->calls.empty());
        dialogs_->ForceDismiss();
    }
}

TEST_F(ConnectionManagerTest, SessionParametersComeFromTheSettingsWithOneStunServer) {
    // The settings are changed before Connect, and to values that can be recognised among the
    // arguments.
    settings().SetValue("settings.ConnectionTimeout", std::uint32_t{42});
    settings().SetValue("settings.EnableLogging", true);
    settings().SetValue("settings.CodecPreference", tevrin::CodecSettings::H265);
    settings().SetValue("settings.ColorSpaceOfClient", tevrin::ColorSpaceSetting::Linear);
    manager_->Connect("192.168.1.20");
    ASSERT_EQ(activity_->calls.size(), 1u);
    const auto& call = activity_->calls[0];
    // The arguments are known by position only, so these indices pin their order as well as their
    // values. The number 42 and the logging flag also travel as text.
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
    // Comparing with == takes 0 and -0 as equal, so this settles the values only; the loop below
    // looks at the signs.
    ASSERT_EQ(pose, (std::vector<float>{0, 0, 0, 0, 0, 0, 1}));
    // The order is position x, y, z and then rotation x, y, z, w. Mirroring along z negates
    // indices 2, 3 and 4: position z, rotation x and rotation y.
    const bool negative[] = {false, false, true, true, true, false, false};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(std::signbit(pose[i]), negative[i]) << "pose[" << i << "]";
    }

    // The first session has to end before a second can start.
    host_sends("Disconnected");
    // Only the host is replaced. The "stun:" prefix and port 19302 are added by the manager, as
    // the second JSON text shows.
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
    // The marker and the controls are set while the object is still inactive, so activating it
    // below finds them in place.
    alignment->_originMarker = &marker;
    alignment->_boundsControl = &marker.add_component<xr::BoundsControl>();
    alignment->_confirmButton = &create("Confirm").add_component<ui::PressableButton>();
    alignment->_realignButton = &create("Realign").add_component<ui::PressableButton>();
    marker.transform().set_position({1.0f, 2.0f, 3.0f});
    // All components differ and none is zero, so a swapped axis or a missing sign would change the
    // result. The four values do not have unit length (their squares add up to 0.39), hence the
    // normalize.
    marker.transform().set_rotation(glm::normalize(engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f)));
    alignmentObject.set_active(true);
    // Confirming takes over the marker's present pose as the origin, so the marker has to be moved
    // first.
    alignment->ConfirmOrigin();
    ASSERT_TRUE(alignment->IsAnchored());

    manager_->Connect("192.168.1.20");
    ASSERT_EQ(activity_->calls.size(), 1u);
    const auto pose = std::get<std::vector<float>>(activity_->calls[0][6]);
    // The rotation is read back from the alignment manager, which is where the session's pose
    // comes from, and not from the marker.
    const auto r = alignment->OriginRotation;
    // Position (1, 2, 3) becomes (1, 2, -3), and the rotation's x and y change sign while z and w
    // stay. A mirror along z reverses turns about the other two axes.
    const std::vector<float> expected{1.0f, 2.0f, -3.0f, -r.x, -r.y, r.z, r.w};
    ASSERT_EQ(pose.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(pose[i], expected[i], 1e-5f) << "pose[" << i << "]";
    }
}

TEST_F(ConnectionManagerTest, TheReturnShowsTheHomePageAndTellsHowTheSessionEnded) {
    // The text that ends the session decides which dialog appears: one about a disconnection
    // reports a normal end, one about a failed connection reports that no connection was made.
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
        // The signaling object is noted before Connect, so the comparison below spans the whole
        // session and its return.
        const auto signaling = manager_->Signaling();
        manager_->Connect("192.168.1.20");
        // The stopped loader shows that the session really began; without it the return would
        // prove nothing.
        ASSERT_FALSE(loader_->running());
        host_sends(c.end_text);
        EXPECT_TRUE(home_page_shown());
        EXPECT_EQ(dialog(), std::make_pair(std::string(c.header), std::string(c.body)));
        // The panel follows the user from the return until OK is pressed, so that the dialog stays
        // in view.
        EXPECT_TRUE(panel_follows());
        EXPECT_NE(manager_->Signaling(), signaling) << "a fresh signaling object for the next session";
        EXPECT_NE(manager_->Signaling(), nullptr);

        // The counter runs on over both rows, so the change is checked: exactly one signal for
        // each dialog dismissed.
        const int before = dismissed;
        press("Neutral");
        EXPECT_EQ(dialog(), std::nullopt);
        EXPECT_FALSE(panel_follows()) << "OK stops the panel following the user";
        EXPECT_EQ(dismissed, before + 1);
        EXPECT_TRUE(log_.contains("[ConnectionManager]:ResetPanelAfterDisconnection "));
    }
}

TEST_F(ConnectionManagerTest, OkOnTheInvalidAddressDialogStopsThePanelFollowing) {
    // The panel is made to follow first, and this is asserted; otherwise the last check would hold
    // without OK doing anything.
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
    // The controller object starts inactive so that its connection manager is still unset when it
    // is activated, which makes it search the scene.
    auto& controllerObject = create("Connect Controller", nullptr, false);
    auto& connect = controllerObject.add_component<tevrin::ConnectionController>();
    connect._connectButton = &button;
    controllerObject.set_active(true);
    EXPECT_EQ(connect._connectionManager.get(), manager_) << "found in the scene when none is set";

    // With the field null the click must return before reading any text, and nothing reaches the
    // activity.
    connect.ConnectButtonClicked();
    EXPECT_TRUE(activity_->calls.empty()) << "no field: nothing happens";

    connect._ipInputField = &field;
    // The address field is read at the click, so text set after the controller's activation is the
    // text used.
    field.set_text("192.168.1.30:6000");
    connect.ConnectButtonClicked();
    EXPECT_EQ(sessions(), std::vector<std::string>{"192.168.1.30:6000"});
}

// Connect pressed again while a session runs reaches nothing: the event system holds every press from
// the hand-off until the menu is back, so the running session's entry, parameters and signaling stay.
TEST_F(ConnectionManagerTest, WhileASessionRunsTheSceneTakesNoPresses) {
    auto& field = create("Address Field").add_component<ui::TextInputField>();
    auto& buttonObject = create("Connect Button");
    // This button is pressed through the pointer, so it needs a rectangle, unlike the one in the
    // test that calls the handler directly.
    buttonObject.add_component<ui::RectTransform>().set_size({0.1f, 0.1f});
    auto& button = buttonObject.add_component<ui::PressableButton>();
    auto& connect = create("Connect Controller").add_component<tevrin::ConnectionController>();
    connect._ipInputField = &field;
    connect.own(button.clicked.connect([&connect] { connect.ConnectButtonClicked(); }));
    auto* events = ui::EventSystem::current();
    ASSERT_NE(events, nullptr);

    field.set_text("192.168.1.30:6000");
    press("Connect Button");
    ASSERT_EQ(sessions(), std::vector<std::string>{"192.168.1.30:6000"});
    // The hold carries its reason as text, and an empty optional means that presses go through.
    EXPECT_EQ(events->presses_held(), std::optional<std::string>("a session is running"));
    // Signaling and time stamp are noted while the session runs, to show below that the extra
    // presses replaced neither.
    const auto signaling = manager_->Signaling();
    const auto stamp = store().servers().begin()->second->LastConnection;

    // Another address is typed before the extra presses. If one got through, it would show as a
    // second session, a second entry and a new last address.
    field.set_text("192.168.1.31:6001");
    // The press helper asserts only that the pointer made its click. That the event system kept it
    // from the button is what the checks after it establish.
    press("Connect Button");
    press("Connect Button");
    EXPECT_EQ(sessions(), std::vector<std::string>{"192.168.1.30:6000"});
    EXPECT_EQ(entries(), std::vector<std::string>{"192.168.1.30:6000 tracked"});
    EXPECT_EQ(store().servers().begin()->second->LastConnection, stamp);
    EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, "192.168.1.30:6000");
    EXPECT_EQ(manager_->Signaling(), signaling);
    EXPECT_EQ(dialog(), std::nullopt);

    host_sends("Disconnected");
    // The hold is lifted by the return itself, before the dialog is answered; it has to be, or OK
    // could not be pressed.
    EXPECT_EQ(events->presses_held(), std::nullopt) << "the menu is back";
    press("Neutral");
    EXPECT_EQ(dialog(), std::nullopt);
    // The same button works again and takes the address still in the field. Exactly one new
    // session also shows that the two held presses were dropped and not replayed.
    press("Connect Button");
    EXPECT_EQ(sessions(), (std::vector<std::string>{"192.168.1.30:6000", "192.168.1.31:6001"}));
}

}  // namespace
