// The components that only carry scene values: their fields and defaults, and the QR-code holder's
// one-per-scene instance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/placeholders/disconnect_button_utilities.h"
#include "frontend/placeholders/qr_code_manager.h"
#include "frontend/placeholders/qr_scanner.h"
#include "frontend/placeholders/tevrin_qr_code.h"
#include "platform/ui/pointer_fixture.h"
#include "runtime/client/core/client_fixture.h"

namespace {

using ::testing::IsEmpty;

class SceneHoldersTest : public test_support::PointerFixture {};

// The host activity the client manager's client takes hold of, current while the test runs.
struct CurrentActivity {
    std::shared_ptr<client_test::RecordingActivity> activity =
        std::make_shared<client_test::RecordingActivity>();
    CurrentActivity() { host::set_current_activity(activity); }
    ~CurrentActivity() { host::set_current_activity(nullptr); }
    CurrentActivity(const CurrentActivity&) = delete;
    CurrentActivity& operator=(const CurrentActivity&) = delete;
};

TEST_F(SceneHoldersTest, TheDisconnectHolderKeepsItsButtonAndClientManagerAndDoesNothing) {
    auto& object = create("Disconnect");
    auto& button = object.add_component<ui::PressableButton>();
    auto& holder = object.add_component<tevrin::DisconnectButtonUtilities>();
    EXPECT_FALSE(holder.DisconnectButton);
    EXPECT_FALSE(holder.ClientManager);
    holder.DisconnectButton = &button;
    int clicks = 0;
    holder.own(button.clicked.connect([&clicks] { ++clicks; }));
    step(3);
    EXPECT_EQ(holder.DisconnectButton.get(), &button);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(object.active_self());
}

// The press reaches the button, and whatever the scene wires to it runs; the holder itself neither starts
// nor ends a session on the client manager it holds.
TEST_F(SceneHoldersTest, PressingTheHeldButtonLeavesTheClientManagerAlone) {
    const CurrentActivity host;
    auto& manager = create("TevrinClientManager").add_component<tevrin::TevrinClientManager>();
    std::vector<std::string> raised;
    std::vector<engine::Connection> recording;
    recording.push_back(
        manager.SwitchingToNative.connect([&raised] { raised.push_back("SwitchingToNative"); }));
    recording.push_back(
        manager.OnTevrinTerminated.connect([&raised] { raised.push_back("OnTevrinTerminated"); }));
    recording.push_back(
        manager.SwitchedFromNative.connect([&raised] { raised.push_back("SwitchedFromNative"); }));

    auto& button = control<ui::PressableButton>("Disconnect", {0.0f, 0.0f});
    auto& holder = button.game_object().add_component<tevrin::DisconnectButtonUtilities>();
    holder.DisconnectButton = &button;
    holder.ClientManager = &manager;
    int clicks = 0;
    holder.own(button.clicked.connect([&clicks] { ++clicks; }));
    step();

    ASSERT_TRUE(pointer_.click("Disconnect"));
    step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_THAT(host.activity->calls, IsEmpty());
    EXPECT_FALSE(events_.presses_held());
    ASSERT_NE(manager.Client(), nullptr);
    EXPECT_FALSE(manager.Client()->HasConnectionFailed);
    EXPECT_EQ(holder.ClientManager.get(), &manager);
}

TEST_F(SceneHoldersTest, TheQrCodeManagerIsOnePerSceneWithNoReticleUntilTheSceneGivesOne) {
    auto* created = tevrin::QRCodeManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->game_object().name(), "tevrin::QRCodeManager (Singleton)");
    EXPECT_EQ(tevrin::QRCodeManager::Instance(), created);
    EXPECT_FALSE(created->ReticleTemplate);
    EXPECT_FALSE(created->ActiveReticle);

    // One placed in the scene is the one found.
    restart_player();
    auto& placed = create("QR Codes").add_component<tevrin::QRCodeManager>();
    EXPECT_EQ(tevrin::QRCodeManager::Instance(), &placed);
    EXPECT_EQ(player().find("tevrin::QRCodeManager (Singleton)"), nullptr);
}

// The scanner has nothing to check: this test is here so that the class is compiled and can be added to
// an object.
TEST_F(SceneHoldersTest, TheQrScannerIsAComponentWithoutState) {
    auto& object = create("Scanner");
    auto& scanner = object.add_component<tevrin::QRScanner>();
    step(2);
    EXPECT_EQ(object.get_component<tevrin::QRScanner>(), &scanner);
    EXPECT_TRUE(scanner.is_active_and_enabled());
}

TEST_F(SceneHoldersTest, TheQrCodeStartsWithTheDefaultsOfItsAnimation) {
    auto& code = create("Code").add_component<tevrin::TevrinQRCode>();
    step(2);
    EXPECT_EQ(code.PhysicalSize(), 0.0f);
    EXPECT_EQ(code.CodeText(), "");
    EXPECT_FALSE(code.IsScanning());
    EXPECT_FALSE(code.Scanned);
    EXPECT_FALSE(code.Centered);
    EXPECT_EQ(code.tiling, engine::Vector2(0.0f));
    EXPECT_EQ(code.noiseTiling, engine::Vector2(0.0f));
    EXPECT_EQ(code.scale, 0.0f);
    EXPECT_EQ(code.initialScale, 3.0f);
    EXPECT_EQ(code.sineTime, 0.0f);
    EXPECT_EQ(code.cosineTime, 0.0f);
    EXPECT_EQ(code.positionOffset, 2.5f);
    EXPECT_EQ(code.scaleOffset, 100.0f);
    EXPECT_EQ(code.ScanningColor, engine::Color{});
    EXPECT_FALSE(code.endAnimation);
    EXPECT_FALSE(code._renderer);
}

}  // namespace
