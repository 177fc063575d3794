/*
 * Checks the data file of IOUtilities, which holds the settings text, three line feeds and the
 * history text. SplitData is tested on plain strings; the other tests build a scene over real
 * files in the data folder. They follow what is loaded at start, which events cause a save, and
 * when Instance yields the object. A test that needs an existing file writes it before
 * build_scene, because loading happens there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/history/history_scene_fixture.h"
#include "frontend/utilities/io_utilities.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tevrin::IOUtilities;

struct SplitCase {
    const char* name;
    std::string text;
    std::string settings;
    std::string history;
};

// GoogleTest finds this function through the namespace of SplitCase and prints the case name in
// place of the raw members with their line feeds.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitDataTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDataTest, SettingsBeforeTheFirstSeparatorHistoryUpToTheSecond) {
    const auto parts = IOUtilities::SplitData(GetParam().text, "\n\n\n");
    EXPECT_EQ(parts.settings, GetParam().settings);
    EXPECT_EQ(parts.history, GetParam().history);
}

// The leftmost separator wins: in "s\n\n\n\nh" the first three feeds are taken and the fourth
// stays in the history as "\nh". With two separators the text after the second is dropped. The
// names become part of the test names, so they must be unique and free of spaces.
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
    // Starting alone creates no file; the text stays absent until the explicit save.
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
    // Without a separator the whole text counts as settings. The history is then an empty string,
    // unlike the nullopt of a start with no file.
    EXPECT_EQ(io->LoadedHistory(), "");
    EXPECT_TRUE(store->servers().empty());
}

TEST_F(DataFileTest, TheThirdPieceOfAFileIsLostWithTheNextSave) {
    // The argument brings a separator of its own, so "stray" ends up as the piece after the
    // history.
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
    // With the file gone, a save on regaining focus would show itself by creating it again.
    std::filesystem::remove(data_file());
    player().set_focus(true);
    EXPECT_FALSE(file_text());
}

TEST_F(DataFileTest, QuitSavesOnceMoreAfterInstanceYieldsNothing) {
    build_scene();
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    // Adding an entry may already have written the file. Removing it makes sure that the text
    // found below comes from the quit.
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
    // The object is destroyed at once, not at the end of a frame, so the next one can register
    // without a step in between.
    engine::destroy_immediate(io->game_object());
    EXPECT_EQ(IOUtilities::Instance(), nullptr);
    auto& again = create("Data again").add_component<IOUtilities>();
    EXPECT_EQ(IOUtilities::Instance(), &again);
}

TEST_F(DataFileTest, StrayTemporariesOfAnInterruptedSaveAreRemovedAtStart) {
    write_data_file(R"({"entries":[]})");
    // The name starts with the temporary prefix of the data file, which marks it as a leftover of
    // that file and no other.
    const auto stray = data_dir() / (engine::temporary_prefix(data_file()) + "4242-0");
    std::ofstream(stray) << "half a file";
    build_scene();
    EXPECT_FALSE(std::filesystem::exists(stray));
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

TEST_F(DataFileTest, AnUnreadableFileLeavesTheDataFileUnregisteredAndUntouched) {
    // A directory under the file's name exists but cannot be read as a file, which forces the read
    // error.
    std::filesystem::create_directory(data_file());
    build_scene();
    EXPECT_EQ(IOUtilities::Instance(), nullptr);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[IOUtilities]: Cannot read the data file " + data_file().string() +
                                  ": not readable: " + std::make_error_code(std::errc::io_error).message()));
    store->AddEntry(test_support::saved_entry(3, "10.0.0.3", 1, 0, "L"));
    EXPECT_TRUE(std::filesystem::is_directory(data_file()));
}

TEST_F(DataFileTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    write_data_file(R"({"entries":[]})");
    build_scene();
    const auto before = file_text();
    // The folder cannot take the temporary file: a regular file stands where it should be.
    std::ofstream(data_dir() / "blocked") << "";
    // Created inactive so that the file name and both sources are set before the component wakes.
    auto& other = create("Other data", nullptr, false).add_component<IOUtilities>();
    other._fileName = "blocked/data.tevrin";
    other._settingsSource = settings;
    other._historySource = store;
    other.game_object().set_active(true);
    EXPECT_FALSE(other.TrySaveDataToFile());
    EXPECT_THROW(other.SaveDataToFile(), std::system_error);
    // Two saves failed but one error is logged: the first call reports by its result, the second
    // by its exception.
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log_.texts(engine::LogLevel::Error)[0],
                HasSubstr("[IOUtilities]: Cannot save the data file: "));
    EXPECT_EQ(file_text(), before);
}

TEST_F(DataFileTest, SavingWithoutItsStoresFails) {
    // Neither source is set here. That is reported as a logic_error, apart from the system_error
    // of a failed write, and before any file appears.
    auto& alone = create("Alone").add_component<IOUtilities>();
    EXPECT_THROW(alone.SaveDataToFile(), std::logic_error);
    EXPECT_FALSE(file_text());
}

}  // namespace
