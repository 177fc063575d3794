// The connection flow on the real road: the typed address and the connect button pressed by a pointer, the
// desktop host activity with the real native library, TCP signaling against a loopback server that plays the
// rendering server, and the menu's return with its dialog.
#include <gtest/gtest.h>

#include <chrono>

#include "frontend/managers/connection_controller.h"
#include "frontend/managers/connection_flow_fixture.h"
#include "platform/host/desktop_host_activity.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"
#include "runtime/wire/byte_stream.h"
#include "runtime/wire/vexo_xml_writer.h"
#include "support/loopback_server.h"
#include "support/server_offer.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kOffer = test_support::kServerOffer;

// The message is written to memory first, and its bytes are copied into a string, the form in
// which the server's write_frame takes them.
std::string sdp_frame(const char* sdp) {
    tevrin::MemoryStream stream;
    tevrin::VexoXmlWriter::WriteSdp(sdp, stream);
    return std::string(stream.buffer().begin(), stream.buffer().end());
}

// Nothing in the client is replaced here: the test itself plays the server, and the short session
// length makes the session end without a press.
class ConnectionFlowEndToEndTest : public connection_test::ConnectionFlowFixture {
  protected:
    // The activity is made before build_scene, which installs it as the current one. It gets the
    // player's main thread queue, so what it reports reaches the scene when frames are stepped.
    ConnectionFlowEndToEndTest()
        : activity_(std::make_shared<host::DesktopHostActivity>(
              player().main_thread_queue(), host::DesktopHostActivityOptions{.session_seconds = 0.3})) {
        build_scene(activity_);
    }
    ~ConnectionFlowEndToEndTest() override {
        // The session has to be over before the bridge is reset, because it still uses the
        // signaling object until then.
        activity_->wait_until_idle(10s);
        client_test::reset_bridge();  // releases the signaling object, which closes its connections
    }

    std::shared_ptr<host::DesktopHostActivity> activity_;
};

TEST_F(ConnectionFlowEndToEndTest, ATypedAddressRunsASessionAndTheMenuSaysItEndedNormally) {
    test_support::LoopbackServer server;
    // The port is known only once the server exists, so the address is put together at run time.
    const std::string typed = "127.0.0.1:" + std::to_string(server.port());

    // The home page's address field and connect button, bound as the scene binds them.
    auto& field = create("Address Field").add_component<ui::TextInputField>();
    auto& buttonObject = create("Connect Button");
    // The button is given a place and a size so that the pointer's press has a rectangle to hit.
    buttonObject.transform().set_position({0.0f, 1.0f, 2.0f});
    buttonObject.add_component<ui::RectTransform>().set_size({0.2f, 0.1f});
    auto& button = buttonObject.add_component<ui::PressableButton>();
    auto& connect = create("Connect Controller").add_component<tevrin::ConnectionController>();
    connect._ipInputField = &field;
    connect._connectButton = &button;
    auto binding = button.clicked.connect([&connect] { connect.ConnectButtonClicked(); });
    field.set_text(typed);
    press("Connect Button");
    EXPECT_FALSE(loader_->running()) << "the native player has the display";
    // The entry is recorded at the press, before the server has accepted anything.
    EXPECT_EQ(entries(), std::vector<std::string>{typed + " tracked"});
    EXPECT_EQ(settings().CurrentSettings()->LastConnectedIP, typed);

    // The exchange has a fixed order: the client connects and greets, the server offers, the
    // client answers. Reading or writing out of turn would leave both ends waiting.
    auto connection = server.accept();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->read_frame(), std::optional<std::string>("<Tevrin>Connected</Tevrin>"));
    ASSERT_TRUE(connection->write_frame(sdp_frame(kOffer)));
    const auto answer = connection->read_frame();
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->find("a=mid:video"), std::string::npos) << *answer;
    EXPECT_TRUE(connection->wait_for_close()) << "signaling stops when the session ends";

    ASSERT_TRUE(activity_->wait_until_idle(20s));
    // The activity being idle does not yet mean that the menu knows. The end of the session is
    // handled in a frame, so up to 50 are stepped until the dialog appears.
    ASSERT_TRUE(step_until([this] { return dialog().has_value(); }, 50));
    EXPECT_EQ(dialog(),
              std::make_pair(std::string("Disconnected"), std::string("You have been disconnected")));
    EXPECT_TRUE(loader_->running()) << "the XR runtime runs again";
    EXPECT_TRUE(home_page_shown());
    EXPECT_TRUE(panel_follows());
    // The typed text was split at the colon, and the port travels as text, not as a number.
    const auto arguments = activity_->last_arguments();
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->server_address, "127.0.0.1");
    EXPECT_EQ(arguments->server_port, std::to_string(server.port()));

    press("Neutral");
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_FALSE(panel_follows());
}

}  // namespace
