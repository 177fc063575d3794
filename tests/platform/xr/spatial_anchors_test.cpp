/*
 * Drives the spatial anchor store through its static functions and compares what it holds in
 * memory with what it keeps in one JSON file in the player's data directory. The usual path is to
 * create anchors, tamper with the file or put something else in its place, then call
 * restart_player() and list the anchors again. The restart ends the life of the handles while the
 * file stays, so the list read after it has to come from disk. Where a write cannot succeed, the
 * tests expect std::system_error and then check what must have stayed as it was.
 */
#include "platform/xr/spatial_anchors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "platform/engine/files.h"
#include "support/player_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using xr::SpatialAnchors;

class SpatialAnchorsTest : public test_support::PlayerFixture {
  protected:
    std::filesystem::path file() const { return data_dir() / SpatialAnchors::kFileName; }
    // The coordinates are exact in binary floating point, so tests compare positions with
    // EXPECT_EQ even after a trip through the file, while the computed rotation is compared with
    // approximately_equal.
    static xr::Pose pose() { return xr::Pose{{1.5f, 0.0f, -2.25f}, engine::angle_axis(30.0f, engine::kUp)}; }
};

TEST_F(SpatialAnchorsTest, AnAnchorKeepsItsNameAndPose) {
    const auto anchor = SpatialAnchors::create_spatial_anchor("OriginPointAnchor", pose());
    xr::Pose read;
    ASSERT_TRUE(SpatialAnchors::try_get_pose(anchor, read));
    EXPECT_EQ(read.position, pose().position);
    EXPECT_TRUE(engine::approximately_equal(read.rotation, pose().rotation));
    EXPECT_EQ(SpatialAnchors::get_name(anchor), "OriginPointAnchor");
    EXPECT_FALSE(SpatialAnchors::get_id(anchor).empty());
    EXPECT_FALSE(SpatialAnchors::try_get_pose(xr::SpatialAnchor{anchor.handle + 1}, read));
    EXPECT_EQ(SpatialAnchors::get_name(xr::SpatialAnchor{anchor.handle + 1}), "");
}

TEST_F(SpatialAnchorsTest, AnAnchoredPoseAndItsIdentifierSurviveARestart) {
    const auto anchor = SpatialAnchors::create_spatial_anchor("OriginPointAnchor", pose());
    const auto id = SpatialAnchors::get_id(anchor);
    restart_player();
    const auto persisted = SpatialAnchors::persisted_anchors();
    ASSERT_EQ(persisted.size(), 1u);
    EXPECT_EQ(persisted[0].id, id);
    EXPECT_EQ(persisted[0].name, "OriginPointAnchor");
    EXPECT_EQ(persisted[0].pose.position, pose().position);
    EXPECT_TRUE(engine::approximately_equal(persisted[0].pose.rotation, pose().rotation));
    // Handles belong to the run that made them.
    xr::Pose read;
    EXPECT_FALSE(SpatialAnchors::try_get_pose(anchor, read));
}

TEST_F(SpatialAnchorsTest, ClearingForgetsPersistedAnchorsButNotTheLiveOnes) {
    const auto anchor = SpatialAnchors::create_spatial_anchor("a", pose());
    SpatialAnchors::create_spatial_anchor("b", pose());
    ASSERT_EQ(SpatialAnchors::persisted_anchors().size(), 2u);
    SpatialAnchors::clear_persisted_anchors();
    EXPECT_TRUE(SpatialAnchors::persisted_anchors().empty());
    xr::Pose read;
    EXPECT_TRUE(SpatialAnchors::try_get_pose(anchor, read));
    restart_player();
    EXPECT_TRUE(SpatialAnchors::persisted_anchors().empty());
}

TEST_F(SpatialAnchorsTest, ADestroyedAnchorIsNeitherLocatedNorPersistedAndTheOthersStay) {
    const auto gone = SpatialAnchors::create_spatial_anchor("gone", pose());
    const auto kept = SpatialAnchors::create_spatial_anchor("kept", pose());
    SpatialAnchors::destroy_spatial_anchor(gone);
    SpatialAnchors::destroy_spatial_anchor(gone);  // a second time, and an unknown one, do nothing
    SpatialAnchors::destroy_spatial_anchor(xr::SpatialAnchor{kept.handle + 1});
    xr::Pose read;
    EXPECT_FALSE(SpatialAnchors::try_get_pose(gone, read));
    EXPECT_TRUE(SpatialAnchors::try_get_pose(kept, read));
    restart_player();
    const auto persisted = SpatialAnchors::persisted_anchors();
    ASSERT_EQ(persisted.size(), 1u);
    EXPECT_EQ(persisted[0].name, "kept");
}

TEST_F(SpatialAnchorsTest, AnAnchorThatCannotBeUnpersistedStays) {
    const auto anchor = SpatialAnchors::create_spatial_anchor("a", pose());
    // create_directories fails on a path held by a regular file, so the file goes first. No file
    // can be renamed onto the directory that takes its place, which makes the removal of the entry
    // fail.
    std::filesystem::remove(file());
    std::filesystem::create_directories(file() / "content");
    EXPECT_THROW(SpatialAnchors::destroy_spatial_anchor(anchor), std::system_error);
    xr::Pose read;
    // A failed removal leaves the handle live. The list still holds 1 anchor although a directory
    // now stands where the file was, so it is answered from memory.
    EXPECT_TRUE(SpatialAnchors::try_get_pose(anchor, read));
    EXPECT_EQ(SpatialAnchors::persisted_anchors().size(), 1u);
}

TEST_F(SpatialAnchorsTest, ADamagedFileReadsAsNoAnchorsAndADamagedEntryIsSkipped) {
    SpatialAnchors::create_spatial_anchor("kept", pose());
    auto text = engine::read_file(file()).value();
    // The first bracket opens the list, and one past it lies inside: in {"anchors":[...]} the
    // bracket is at 11 and the text goes in at 12. The inserted entry ends with a comma, so the
    // file stays valid JSON and only that entry is bad.
    const auto insert_at = text.find('[') + 1;
    text.insert(insert_at,
                R"({"id": "not a guid", "name": "x", "position": [0,0,0], "rotation": [0,0,0,1]},)");
    engine::write_file_atomically(file(), text);
    restart_player();
    ASSERT_EQ(SpatialAnchors::persisted_anchors().size(), 1u);
    EXPECT_EQ(SpatialAnchors::persisted_anchors()[0].name, "kept");

    // A damaged file, or one deeper or larger than any this client writes, reads as no anchors and is
    // kept beside itself before the next write replaces it.
    struct Case {
        std::string bad;
        std::string reason;
    };
    // The reason must match the wording of the warning exactly. The NUL is appended to a
    // std::string because a plain literal would end there. The last case holds 2 << 20 = 2097152
    // spaces, twice the limit of 1048576 bytes.
    const Case damaged[] = {
        {"{ damaged", "it is not JSON"},
        {R"({"anchors":5})", "it holds no list of anchors"},
        {std::string(R"({"anchors":[]})") + '\0' + "junk", "it holds a NUL byte"},
        {R"({"anchors":[)" + std::string(100'000, '['), "it nests deeper than 8 levels"},
        {R"({"anchors":[],"pad":")" + std::string(std::size_t{2} << 20, ' ') + R"("})",
         "it is larger than 1048576 bytes"},
    };
    for (const auto& [bad, reason] : damaged) {
        SCOPED_TRACE(bad.substr(0, 20));
        // Copies set aside in the round before are removed, so the count of 1 below belongs to
        // this round alone.
        for (const auto& name : data_dir_.names_starting_with("spatial_anchors.json.unreadable-")) {
            std::filesystem::remove(data_dir() / name);
        }
        engine::write_file_atomically(file(), bad);
        restart_player();
        EXPECT_TRUE(SpatialAnchors::persisted_anchors().empty());
        EXPECT_TRUE(data_dir_.names_starting_with("spatial_anchors.json.unreadable-").empty())
            << "reading writes nothing";
        // Two writing calls follow each other, yet one copy is expected: the first sets the
        // damaged text aside, and the second finds a file the store wrote itself.
        SpatialAnchors::clear_persisted_anchors();
        SpatialAnchors::create_spatial_anchor("new", pose());
        const auto kept = data_dir_.names_starting_with("spatial_anchors.json.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(engine::read_file(data_dir() / kept[0]), bad);
        EXPECT_TRUE(log_.contains(engine::LogLevel::Warning,
                                  "[SpatialAnchors]: " + file().string() + " cannot be read (" + reason +
                                      "); it is kept as " + (data_dir() / kept[0]).string() +
                                      " before it is replaced"));
        restart_player();
        ASSERT_EQ(SpatialAnchors::persisted_anchors().size(), 1u);
    }
}

TEST_F(SpatialAnchorsTest, AnAnchorThatCannotBePersistedIsNotCreated) {
    // A folder with content in the file's place makes the rename of every write fail for real.
    std::filesystem::create_directories(file() / "content");
    EXPECT_THROW(SpatialAnchors::create_spatial_anchor("first", pose()), std::system_error);
    EXPECT_TRUE(SpatialAnchors::persisted_anchors().empty());
    EXPECT_EQ(SpatialAnchors::get_name(xr::SpatialAnchor{1}), "");
    EXPECT_THROW(SpatialAnchors::clear_persisted_anchors(), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(file() / "content"));
}

// A file that cannot be read at all is never replaced: no anchor is created or released through it, one
// error says why, and the thing stays as it was.
TEST_F(SpatialAnchorsTest, AFileThatCannotBeReadIsNeverReplaced) {
    test_support::TempDir outside;
    const auto victim = outside / "victim";
    std::ofstream(victim) << "the victim's own text";
    // None of these is a regular file itself. Reading /dev/zero never comes to an end, and opening
    // a FIFO for reading blocks until a writer appears, so a store that simply read them would
    // hang here.
    const std::pair<const char*, std::function<void()>> planted[] = {
        {"link outside", [&] { std::filesystem::create_symlink(victim, file()); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file()); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); }},
    };
    for (const auto& [name, plant] : planted) {
        SCOPED_TRACE(name);
        // Removes the link and not its target, so the victim lasts through the rounds; on the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(file());
        plant();
        const auto type = std::filesystem::symlink_status(file()).type();
        restart_player();
        log_.clear();
        EXPECT_TRUE(SpatialAnchors::persisted_anchors().empty());
        EXPECT_THROW(SpatialAnchors::create_spatial_anchor("new", pose()), std::system_error);
        EXPECT_THROW(SpatialAnchors::clear_persisted_anchors(), std::system_error);
        EXPECT_EQ(SpatialAnchors::get_name(xr::SpatialAnchor{1}), "");
        EXPECT_THAT(log_.texts(),
                    ElementsAre(StartsWith("[SpatialAnchors]: cannot read " + file().string() + ": ")));
        EXPECT_EQ(std::filesystem::symlink_status(file()).type(), type);
        EXPECT_TRUE(data_dir_.names_starting_with("spatial_anchors.json.").empty());
        EXPECT_EQ(engine::read_file(victim), "the victim's own text");
    }
}

// Root reads any file: run as an unprivileged user in a child process.
TEST_F(SpatialAnchorsTest, AFileWithoutReadPermissionIsNeverReplaced) {
    SpatialAnchors::create_spatial_anchor("kept", pose());
    const auto before = engine::read_file(file());
    std::filesystem::permissions(data_dir(), std::filesystem::perms::all);
    // Others may write but not read, and the directory is open to all, so the missing read
    // permission is the obstacle the child meets.
    std::filesystem::permissions(file(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::others_write);
    // The block runs in a child process, so the changed user stays there. The group is changed
    // first, because after setuid the process may no longer do it. Exit code 0 means the exception
    // came with one logged error, 2 that the user could not be changed, 3 another number of
    // errors, 4 no exception.
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            restart_player();
            log_.clear();
            try {
                SpatialAnchors::create_spatial_anchor("new", pose());
            } catch (const std::system_error&) {
                std::_Exit(log_.texts(engine::LogLevel::Error).size() == 1 ? 0 : 3);
            }
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::permissions(file(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(engine::read_file(file()), before);
}

}  // namespace
