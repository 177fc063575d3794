// The origin's alignment driven from the real program's console on a pipe: placed with the right hand's
// ray on the simulated room's floor, selected with the hand's trigger and confirmed; the session started in
// the same run carries that origin (as the host activity's log line shows), and realigning keeps one
// anchor in the store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <sstream>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

constexpr float kTolerance = 1e-3f;

class AlignmentConsoleTest : public ::testing::Test {
  protected:
    test_support::ClientRun console(const std::string& input) {
        return test_support::run_client({"--data-dir", data_dir_.path().string(), "--session-seconds", "1"},
                                        input, 60);
    }
    std::string log_text() const { return test_support::read_text(data_dir_.path() / "tevrin-client.log"); }

    test_support::TempDir data_dir_;
};

// The native player's pose of an origin on the floor at (x, 0, z) that faces away from eyes above the
// world origin: z mirrored, and a turn by the bearing about the vertical axis with its x and y mirrored.
std::array<float, 7> mirrored_pose_on_floor(float x, float z) {
    const double yaw = std::atan2(x, z);
    const auto half_sin = static_cast<float>(std::sin(yaw / 2.0));
    const auto half_cos = static_cast<float>(std::cos(yaw / 2.0));
    return {x, 0.0f, -z, -0.0f, -half_sin, 0.0f, half_cos};
}

// The seven values of every "anchor pose [...]" the host activity logged, in order.
std::vector<std::vector<float>> logged_poses(const std::string& log) {
    std::vector<std::vector<float>> poses;
    const std::regex pose(R"(StartNativeActivity: .*anchor pose \[([^\]]*)\])");
    for (std::sregex_iterator it(log.begin(), log.end(), pose), end; it != end; ++it) {
        std::vector<float> values;
        std::stringstream list((*it)[1].str());
        for (std::string value; std::getline(list, value, ',');) {
            values.push_back(std::stof(value));
        }
        poses.push_back(values);
    }
    return poses;
}

TEST_F(AlignmentConsoleTest, TheOriginPlacedWithTheHandGoesWithTheSessionAndRealigningKeepsOneAnchor) {
    test_support::SampleServerProcess server;
    const auto run = console(
        "tab Alignment\n"
        "press Place Origin\n"
        "aim right 1 0 1\n"
        "wait 1.5\n"
        "show\n"  // 4: placing, the marker on the floor point under the ray
        "trigger right\n"
        "show\n"  // 6: placed
        "press Confirm Origin\n"
        "show\n"  // 8: anchored
        "tab Home\n"
        "select Address\n"
        "type " +
        server.address() +
        "\n"
        "type enter\n"
        "press Connect\n"
        "wait dialog 60\n"
        "press OK\n"
        "tab Alignment\n"
        "show\n"  // 17: still anchored after the session
        "press Place Origin\n"
        "aim right -1 0 1\n"
        "wait 1.5\n"
        "trigger right\n"
        "press Realign Origin\n"
        "aim right -1 0 1.5\n"
        "wait 1.5\n"
        "trigger right\n"
        "press Confirm Origin\n"
        "show\n"  // 27: anchored at the new point
        "quit\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_THAT(lines_of(run.err), Not(Contains(HasSubstr("[error]")))) << run.err;
    EXPECT_EQ(server.finish(), 0) << server.output();

    const auto printed = test_support::printed_per_command(run.out);
    ASSERT_EQ(printed.size(), 29u) << run.out;
    // Every command was carried out: a refused one prints its name and why.
    EXPECT_THAT(lines_of(run.out), Not(Contains(MatchesRegex("(press|select|type|tab|aim|trigger): .*"))))
        << run.out;
    EXPECT_THAT(printed[4], Contains("Alignment: Placing; marker at (1.00, 0.00, 1.00)"));
    EXPECT_THAT(printed[4], Contains(MatchesRegex(
                                "  floor planes: [0-9]+, shown; under the right hand's ray: plane [0-9]+ at "
                                "\\(1.00, 0.00, 1.00\\)")));
    EXPECT_THAT(printed[4], Contains("  origin: none"));
    EXPECT_THAT(printed[6], Contains("Alignment: Placed; marker at (1.00, 0.00, 1.00)"));
    EXPECT_THAT(printed[6], Contains("    button \"Confirm Origin\" \"Confirm\""));
    for (const std::size_t anchored : {8u, 17u}) {
        SCOPED_TRACE(anchored);
        EXPECT_THAT(printed[anchored], Contains("Alignment: Anchored"));
        EXPECT_THAT(printed[anchored], Contains("  origin: (1.00, 0.00, 1.00), yaw 45°"));
        EXPECT_THAT(printed[anchored], Contains("  saved anchor: none"));
    }
    EXPECT_THAT(lines_of(run.out), Contains(HasSubstr("Dialog \"Disconnected\"")));
    EXPECT_THAT(printed[27], Contains("Alignment: Anchored"));
    EXPECT_THAT(printed[27], Contains("  origin: (-1.00, 0.00, 1.50), yaw -34°"));

    // The session carried the first origin, mirrored for the native player.
    const auto poses = logged_poses(log_text());
    ASSERT_EQ(poses.size(), 1u) << log_text();
    const auto expected = mirrored_pose_on_floor(1.0f, 1.0f);
    ASSERT_EQ(poses[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(poses[0][i], expected[i], kTolerance) << "value " << i;
    }
    EXPECT_TRUE(std::signbit(poses[0][3])) << "x of the rotation is mirrored, so zero becomes -0";

    // Only the anchor of the origin in force is stored.
    const auto anchors =
        nlohmann::json::parse(test_support::read_text(data_dir_.path() / "spatial_anchors.json"));
    ASSERT_EQ(anchors["anchors"].size(), 1u) << anchors.dump(2);
    const auto& position = anchors["anchors"][0]["position"];
    EXPECT_NEAR(position[0].get<float>(), -1.0f, kTolerance);
    EXPECT_NEAR(position[1].get<float>(), 0.0f, kTolerance);
    EXPECT_NEAR(position[2].get<float>(), 1.5f, kTolerance);
}

// Placing starts at the first press, asking for no permission; a session without a confirmed origin (the
// placement left unconfirmed when the page is hidden) carries the zero pose.
TEST_F(AlignmentConsoleTest, PlacingStartsAtOnceAndWithoutAConfirmedOriginTheSessionCarriesTheZeroPose) {
    test_support::SampleServerProcess server;
    const auto run = console(
        "tab Alignment\npress Place Origin\nshow\ntab Home\ntab Alignment\nshow\ntab Home\n"
        "select Address\ntype " +
        server.address() + "\ntype enter\npress Connect\nwait dialog 60\npress OK\nquit\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(server.finish(), 0) << server.output();
    const auto printed = test_support::printed_per_command(run.out);
    ASSERT_GE(printed.size(), 6u) << run.out;
    EXPECT_THAT(printed[1], Contains("Toast \"Look at the floor around you\""));
    EXPECT_THAT(printed[2], Contains(StartsWith("Alignment: Placing; marker at ")));
    EXPECT_THAT(printed[5], Contains("Alignment: NotSet"));
    EXPECT_THAT(lines_of(run.out), Not(Contains("Toast \"Enable permissions to use this feature\"")));
    EXPECT_EQ(log_text().find("Permission"), std::string::npos) << log_text();
    const auto poses = logged_poses(log_text());
    ASSERT_EQ(poses.size(), 1u) << log_text();
    EXPECT_EQ(poses[0], (std::vector<float>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(std::signbit(poses[0][2]) && std::signbit(poses[0][3]) && std::signbit(poses[0][4]));
}

// The floor right under the world origin is a floor point like any other.
TEST_F(AlignmentConsoleTest, AFloorPointAtTheOriginIsReportedUnderTheRay) {
    const auto run = console("tab Alignment\npress Place Origin\naim right 0 0 0\nwait 1.5\nshow\nquit\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_THAT(
        lines_of(run.out),
        Contains(MatchesRegex("  floor planes: [0-9]+, shown; under the right hand's ray: plane [0-9]+ at "
                              "\\(-?0.00, -?0.00, -?0.00\\)")))
        << run.out;
}

// Quitting leaves every page in order: no error or warning, whichever page shows and however far a
// placement has gone.
TEST_F(AlignmentConsoleTest, QuittingWithEachPageShownLogsNoError) {
    const std::vector<std::string> roads{
        "tab Home\n",
        "tab History\n",
        "tab Bookmarks\n",
        "tab Settings\n",
        "tab Alignment\n",
        "tab Alignment\npress Place Origin\n",
        "tab Alignment\npress Place Origin\naim right 0.5 0 1\nwait 1\ntrigger right\n",
        "tab Alignment\npress Place Origin\naim right 0.5 0 1\nwait 1\ntrigger right\npress Confirm Origin\n",
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road);
        const auto run = console(road + "quit\n");
        EXPECT_EQ(run.exit_code, 0) << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_THAT(lines_of(log_text()), Not(Contains(MatchesRegex("\\[(error|warning)\\].*"))))
            << log_text();
    }
}

}  // namespace
