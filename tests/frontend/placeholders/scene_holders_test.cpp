// The components that only carry scene values: their fields and defaults, and the QR-code holder's
// one-per-scene instance.
#include <gtest/gtest.h>

#include "frontend/placeholders/disconnect_button_utilities.h"
#include "frontend/placeholders/qr_code_manager.h"
#include "frontend/placeholders/qr_scanner.h"
#include "frontend/placeholders/tevrin_qr_code.h"
#include "support/player_fixture.h"

namespace {

class SceneHoldersTest : public test_support::PlayerFixture {};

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
