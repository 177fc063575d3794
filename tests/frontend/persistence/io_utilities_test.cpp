#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "frontend/history/history_scene_fixture.h"
#include "frontend/persistence/io_utilities.h"
#include "support/file_size_limit.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;
using tevrin::IOUtilities;

struct SplitCase {
    const char* name;
    std::string text;
    std::string settings;
    std::string history;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitDataTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDataTest, SettingsBeforeTheFirstSeparatorHistoryUpToTheSecond) {
    const auto parts = IOUtilities::SplitData(GetParam().text, "\n\n\n");
    EXPECT_EQ(parts.settings, GetParam().settings);
    EXPECT_EQ(parts.history, GetParam().history);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitDataTest,
                         ::testing::Values(SplitCase{"Empty", "", "", ""},
                                           SplitCase{"SettingsOnly", "{\"a\":1}", "{\"a\":1}", ""},
                                           SplitCase{"TwoLineFeeds", "s\n\nh", "s\n\nh", ""},
                                           SplitCase{"Both", "s\n\n\nh", "s", "h"},
                                           SplitCase{"EmptyParts", "\n\n\n", "", ""},
                                           SplitCase{"FourLineFeeds", "s\n\n\n\nh", "s", "\nh"},
                                           SplitCase{"TwoSeparators", "s\n\n\nh\n\n\nlost", "s", "h"}),
                         [](const auto& param) { return std::string(param.param.name); });

class DataFileTest : public test_support::HistorySceneFixture {};

TEST_F(DataFileTest, FirstStartLoadsNothingAndTheFirstSaveWritesBothParts) {
    build_scene();
    EXPECT_EQ(IOUtilities::Instance(), io);
    EXPECT_TRUE(IOUtilities::IsInitialized());
    EXPECT_EQ(io->LoadedHistory(), std::nullopt);
    EXPECT_EQ(io->LoadedSettings(), std::nullopt);
    EXPECT_FALSE(file_text());
    io->SaveDataToFile();
    EXPECT_EQ(*file_text(), settings_json() + "\n\n\n" + R"({"entries":[]})");
    EXPECT_EQ(io->FilePath(), data_dir().string() + "/data.tevrin");
}

TEST_F(DataFileTest, AFileWithOnlySettingsRegistersWithAnEmptyHistory) {
    engine::write_file_atomically(data_file(), R"({"DefaultPort":9999})");
    build_scene();
    EXPECT_EQ(IOUtilities::Instance(), io);
    EXPECT_EQ(io->LoadedSettings(), R"({"DefaultPort":9999})");
    EXPECT_EQ(io->LoadedHistory(), "");
    EXPECT_TRUE(store->servers().empty());
}

TEST_F(DataFileTest, TheThirdPieceOfAFileIsLostWithTheNextSave) {
    write_data_file(R"({"entries":[]})" + std::string("\n\n\nstray"));
    build_scene();
    EXPECT_EQ(io->LoadedHistory(), R"({"entries":[]})");
    io->SaveDataToFile();
    EXPECT_EQ(*file_text(), settings_json() + "\n\n\n" + R"({"entries":[]})");
}

TEST_F(DataFileTest, FocusLossSavesAndRegainingFocusDoesNot) {
    build_scene();
    player().set_focus(true);
    EXPECT_FALSE(file_text());
    player().set_focus(false);
    EXPECT_EQ(*file_text(), settings_json() + "\n\n\n" + R"({"entries":[]})");
    std::filesystem::remove(data_file());
    player().set_focus(true);
    EXPECT_FALSE(file_text());
}

TEST_F(DataFileTest, QuitSavesOnceMoreAfterInstanceYieldsNothing) {
    build_scene();
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    std::filesystem::remove(data_file());
    player().quit();
    EXPECT_EQ(IOUtilities::Instance(), nullptr);
    EXPECT_FALSE(IOUtilities::IsInitialized());
    ASSERT_TRUE(file_text());
    EXPECT_THAT(*file_text(), HasSubstr(R"("key":3)"));
    // Changes after quit reach the file no more: the store finds no data file.
    const auto saved = file_text();
    store->AddEntry(test_support::saved_entry(4, "10.0.0.4", 1, 0, "L"));
    EXPECT_EQ(file_text(), saved);
}

TEST_F(DataFileTest, DestroyingTheInstanceUnregistersItAndANewOneRegistersAgain) {
    build_scene();
    engine::destroy_immediate(io->game_object());
    EXPECT_EQ(IOUtilities::Instance(), nullptr);
    auto& again = create("Data again").add_component<IOUtilities>();
    EXPECT_EQ(IOUtilities::Instance(), &again);
}

// Only the registered instance unregisters: the one that replaced it stays reachable.
TEST_F(DataFileTest, DestroyingAReplacedInstanceLeavesTheLiveOneRegistered) {
    build_scene();
    auto& live = create("Data again").add_component<IOUtilities>();
    ASSERT_EQ(IOUtilities::Instance(), &live);
    engine::destroy_immediate(io->game_object());
    EXPECT_EQ(IOUtilities::Instance(), &live);
    EXPECT_TRUE(IOUtilities::IsInitialized());
}

// A save before the history store is up (focus lost while the scene is still being built) brings the
// store up first, so the history it writes is the one it loaded.
TEST_F(DataFileTest, ASaveBeforeTheHistoryStoreIsUpWritesTheLoadedHistory) {
    write_data_file(R"({"entries":[{"key":7,"value":{"ID":7,"Address":"10.0.0.7","Port":9000,"Label":"Lab",)"
                    R"("IsBookmarked":true}}]})");
    build_scene(false);
    player().set_focus(false);
    ASSERT_TRUE(file_text());
    EXPECT_THAT(*file_text(), HasSubstr(R"("Address":"10.0.0.7","Port":9000,)"));
    EXPECT_THAT(stored_ids(), ElementsAre(7u));
}

// The same early save with a history that does not read: bringing the store up finds it so and tries to
// keep the file; when that fails (the copy is larger than the file size limit, the new file is not) the
// save writes nothing.
TEST_F(DataFileTest, ASaveBeforeTheHistoryStoreIsUpKeepsAnUnreadableHistoryOrWritesNothing) {
    write_data_file(R"({"entries":[{"key":1,"value":{"ID":"not a number","Label":")" +
                    std::string(8000, 'x') + R"("}}]})");
    const auto before = file_text();
    build_scene(false);
    {
        const test_support::FileSizeLimit full(4096);
        player().set_focus(false);
    }
    EXPECT_EQ(file_text(), before);
    player().quit();
    EXPECT_EQ(file_text(), before);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

// The copy of an unreadable history is the text that was read, all of it, and not the file read again:
// what stands there by the time the store is up is not what the next save would lose.
TEST_F(DataFileTest, TheCopyOfAnUnreadableHistoryIsTheTextReadAtCreationReadableByTheOwnerOnly) {
    const std::string text =
        std::string(R"({"DefaultPort":9999})") + "\n\n\n" + R"({"entries":5})" + "\n\n\n" + "a third piece";
    engine::write_file_atomically(data_file(), text);
    std::filesystem::permissions(data_file(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::others_read);
    build_scene(false);
    engine::write_file_atomically(data_file(), "written since");
    store->game_object().set_active(true);
    const auto names = data_dir_files();
    ASSERT_THAT(names, SizeIs(2));
    EXPECT_THAT(names[1], StartsWith("data.tevrin.unreadable-"));
    EXPECT_EQ(engine::read_file(data_dir() / names[1]), text);
    EXPECT_EQ(std::filesystem::status(data_dir() / names[1]).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A file larger than any history is not read (nothing of it is held) but moved aside whole, so nothing of
// it is lost and, sparse or not, it takes no more room; the history starts empty and the next save writes
// a new file.
TEST_F(DataFileTest, AFileLargerThanTheBoundIsMovedAsideUnread) {
    std::ofstream(data_file()) << "";
    std::filesystem::resize_file(data_file(), std::uintmax_t{1} << 30);
    struct stat before {};
    ::stat(data_file().c_str(), &before);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long memory_before = usage.ru_maxrss;
    build_scene();
    ::getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss - memory_before, 64 * 1024);
    EXPECT_EQ(IOUtilities::Instance(), io);
    EXPECT_EQ(io->LoadedHistory(), std::nullopt);
    EXPECT_TRUE(store->servers().empty());
    const auto names = data_dir_files();
    ASSERT_THAT(names, ElementsAre(StartsWith("data.tevrin.unreadable-")));
    const auto kept = data_dir() / names[0];
    struct stat after {};
    ::stat(kept.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_THAT(log_.texts(engine::LogLevel::Warning),
                ElementsAre("[IOUtilities]: The data file " + data_file().string() + " is larger than " +
                            std::to_string(IOUtilities::kMaxFileBytes) + " bytes; the file is kept as " +
                            kept.string() + " before it is replaced"));
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    EXPECT_THAT(*file_text(), HasSubstr(R"("key":3)"));
}

// When it cannot be moved aside (here: a folder the user may read but not change), nothing of the run
// replaces it.
TEST_F(DataFileTest, AFileLargerThanTheBoundThatCannotBeMovedIsNeverReplaced) {
    std::ofstream(data_file()) << "";
    std::filesystem::resize_file(data_file(), std::uintmax_t{1} << 30);
    namespace fs = std::filesystem;
    fs::permissions(data_dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            build_scene();
            store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
            const bool refused = IOUtilities::Instance() == io && !io->TrySaveDataToFile() &&
                                 log_.mentions("[IOUtilities]: The data file " + data_file().string() +
                                               " is larger than 67108864 bytes and the file cannot be kept");
            std::_Exit(refused ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(fs::file_size(data_file()), std::uintmax_t{1} << 30);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

TEST_F(DataFileTest, StrayTemporariesOfAnInterruptedSaveAreRemovedAtStart) {
    write_data_file(R"({"entries":[]})");
    // The data file's own temporary, and that of a copy kept beside it.
    const std::filesystem::path strays[] = {
        data_dir() / (engine::temporary_prefix(data_file()) + "4242-0"),
        data_dir() /
            (engine::temporary_prefix(data_dir() / "data.tevrin.unreadable-20260101120000000") + "4242-1")};
    for (const auto& stray : strays) {
        std::ofstream(stray) << "half a file";
    }
    build_scene();
    for (const auto& stray : strays) {
        EXPECT_FALSE(std::filesystem::exists(stray)) << stray;
    }
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

std::string not_read_line(const std::filesystem::path& file, const std::string& cause) {
    return "[IOUtilities]: The data file cannot be read (cannot read " + file.string() + ": " + cause +
           "); it is left as it is in this run";
}

// Something that stands where the data file should be but cannot be read. Whatever it is, the data file
// stays unregistered, no save of the run replaces it, and the log names the cause.
struct NotReadCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    std::string cause;
};

void PrintTo(const NotReadCase& c, std::ostream* os) {
    *os << c.name;
}

class NotReadFileTest : public test_support::HistorySceneFixture,
                        public ::testing::WithParamInterface<NotReadCase> {};

TEST_P(NotReadFileTest, ItIsNeverReplacedAndTheLogNamesTheCause) {
    GetParam().make(data_file());
    const auto type = std::filesystem::symlink_status(data_file()).type();
    build_scene();
    EXPECT_EQ(IOUtilities::Instance(), nullptr);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, not_read_line(data_file(), GetParam().cause)))
        << ::testing::PrintToString(log_.texts());
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    player().set_focus(false);
    EXPECT_FALSE(io->TrySaveDataToFile());
    EXPECT_THROW(io->SaveDataToFile(), std::runtime_error);
    player().quit();
    EXPECT_EQ(std::filesystem::symlink_status(data_file()).type(), type);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotReadFileTest,
    ::testing::Values(
        NotReadCase{"Folder", [](const auto& file) { std::filesystem::create_directory(file); },
                    std::make_error_code(std::errc::is_a_directory).message()},
        NotReadCase{"Fifo", [](const auto& file) { ::mkfifo(file.c_str(), 0600); }, "not a regular file"},
        NotReadCase{"LinkToDevZero",
                    [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
                    "a symbolic link, which is not followed"},
        NotReadCase{
            "DanglingLink",
            [](const auto& file) { std::filesystem::create_symlink(file.string() + ".elsewhere", file); },
            "a symbolic link, which is not followed"}),
    [](const auto& param) { return std::string(param.param.name); });

// A file the user the client runs as may write but not read. Run as an unprivileged user in a child
// process, since root reads any file.
TEST_F(DataFileTest, AFileWithoutReadPermissionIsNeverReplaced) {
    write_data_file(R"({"entries":[]})");
    const auto before = file_text();
    std::filesystem::permissions(data_dir(), std::filesystem::perms::all);
    std::filesystem::permissions(data_file(), std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write);
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            build_scene();
            store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
            player().set_focus(false);
            player().quit();
            const auto denied = std::make_error_code(std::errc::permission_denied).message();
            std::_Exit(log_.contains(engine::LogLevel::Error, not_read_line(data_file(), denied)) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text(), before);
}

// When the copy of an unreadable history cannot be written (here: a file size limit, as a full disk
// would), nothing of the run replaces the file.
TEST_F(DataFileTest, AFailedCopyOfAnUnreadableHistoryKeepsTheFileForTheRun) {
    write_data_file(R"({"entries":[{"key":1,"value":{"ID":"not a number"}}]})");
    const auto before = file_text();
    {
        const test_support::FileSizeLimit full(8);
        build_scene();
    }

    // The settings store's saves hit the limit too; only the data file's lines count here.
    std::vector<std::string> errors;
    for (const auto& line : log_.texts(engine::LogLevel::Error)) {
        if (line.starts_with("[IOUtilities]")) {
            errors.push_back(line);
        }
    }
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("[IOUtilities]: The history in " + data_file().string() +
                                     " cannot be read and the file cannot be kept beside it ("));
    EXPECT_THAT(errors[0], HasSubstr("); the data file is not saved in this run"));
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    player().set_focus(false);
    EXPECT_FALSE(io->TrySaveDataToFile());
    player().quit();
    EXPECT_EQ(file_text(), before);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

TEST_F(DataFileTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    write_data_file(R"({"entries":[]})");
    build_scene();
    const auto before = file_text();
    // The folder cannot take the temporary file: a regular file stands where it should be.
    std::ofstream(data_dir() / "blocked") << "";
    auto& other = create("Other data", nullptr, false).add_component<IOUtilities>();
    other._fileName = "blocked/data.tevrin";
    other._settingsSource = settings;
    other._historySource = store;
    other.game_object().set_active(true);
    EXPECT_FALSE(other.TrySaveDataToFile());
    EXPECT_THROW(other.SaveDataToFile(), std::system_error);
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log_.texts(engine::LogLevel::Error)[0],
                HasSubstr("[IOUtilities]: Cannot save the data file: "));
    EXPECT_EQ(file_text(), before);
}

TEST_F(DataFileTest, SavingWithoutItsStoresFails) {
    auto& alone = create("Alone").add_component<IOUtilities>();
    EXPECT_THROW(alone.SaveDataToFile(), std::logic_error);
    EXPECT_FALSE(file_text());
}

}  // namespace
