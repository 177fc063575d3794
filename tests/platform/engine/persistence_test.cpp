/*
 * Exercises what preferences and the file helpers leave on disk across restarts, broken input and
 * failed writes. Most tests plant raw content at prefs_path(), call restart_player() so that a new
 * run loads it, and then look at the preferences, the log and the names in the data directory.
 * They ask for preferences() again after each restart instead of holding on to the earlier
 * reference. The last test needs no player, but changes the process environment and puts it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#include "platform/engine/engine.h"
#include "support/file_size_limit.h"
#include "support/player_fixture.h"

namespace {

class PersistenceTest : public test_support::PlayerFixture {
  protected:
    std::filesystem::path prefs_path() const { return data_dir() / engine::Preferences::kFileName; }
    // Bypasses Preferences, so a test can plant content that a save would not produce. Binary mode
    // keeps the bytes as given, and the temporary stream closes at the end of the statement, so
    // the text is in the file before a restart reads it.
    void write_raw(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(PersistenceTest, PreferencesSurviveARestartOnlyAfterSave) {
    auto& prefs = engine::Application::preferences();
    prefs.set_string("Settings", "{\"a\":1}");
    prefs.set_string("Unsaved", "x");
    prefs.save();
    // Changed in memory only: the restart does not save it, so "x" comes back.
    prefs.set_string("Unsaved", "y");
    restart_player();
    auto& reloaded = engine::Application::preferences();
    EXPECT_EQ(reloaded.get_string("Settings"), "{\"a\":1}");
    EXPECT_EQ(reloaded.get_string("Unsaved"), "x");
    EXPECT_FALSE(reloaded.has_key("Missing"));
    EXPECT_EQ(reloaded.get_string("Missing", "fallback"), "fallback");
}

TEST_F(PersistenceTest, UnreadablePreferencesReadAsEmpty) {
    // In order: an empty file, JSON cut off inside a string, an array instead of an object, bytes
    // that are not UTF-8, and a valid object whose only value is a number.
    const std::string cases[] = {"", "{\"Settings\": \"tor", "[1,2]", "\xff\xfe garbage", "{\"n\": 5}"};
    for (const auto& text : cases) {
        write_raw(prefs_path(), text);
        restart_player();
        EXPECT_FALSE(engine::Application::preferences().has_key("Settings")) << text;
        EXPECT_FALSE(engine::Application::preferences().has_key("n")) << text;
    }
}

// Entries of other kinds than text belong to someone else: they are kept as they were through a save.
TEST_F(PersistenceTest, EntriesThatAreNoTextAreKeptThroughASave) {
    // Big is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold exactly, so it
    // shows that numbers are not converted on the way through.
    write_raw(
        prefs_path(),
        R"({"Count":42,"Big":18446744073709551615,"Ratio":0.25,"Flag":true,"Nothing":null,)"
        R"("Tool":{"name":"other","list":[1,{"deep":[2,3]}]},"Settings":"mine","Replaced":7,"Gone":[1]})");
    restart_player();
    auto& prefs = engine::Application::preferences();
    EXPECT_FALSE(prefs.has_key("Count")) << "only text entries are the client's";
    EXPECT_EQ(prefs.get_string("Settings"), "mine");
    // Entries that has_key() does not report can still be changed: setting text replaces the
    // number, and delete_key() removes the array.
    prefs.set_string("Replaced", "now text");
    prefs.delete_key("Gone");
    prefs.save();
    // Comparing parsed documents leaves key order and white space out of the test.
    const auto saved = nlohmann::json::parse(*engine::read_file(prefs_path()));
    EXPECT_EQ(saved,
              nlohmann::json::parse(R"({"Count":42,"Big":18446744073709551615,"Ratio":0.25,"Flag":true,)"
                                    R"("Nothing":null,"Tool":{"name":"other","list":[1,{"deep":[2,3]}]},)"
                                    R"("Settings":"mine","Replaced":"now text"})"));
    restart_player();
    // Unlike an ordinary save, delete_all() drops the entries of other kinds too, so the file
    // becomes an empty object.
    engine::Application::preferences().delete_all();
    engine::Application::preferences().save();
    EXPECT_EQ(nlohmann::json::parse(*engine::read_file(prefs_path())), nlohmann::json::object());
}

TEST_F(PersistenceTest, TornWriteLeavesTheOldFileWholeAndIsTidiedAtStart) {
    auto& prefs = engine::Application::preferences();
    prefs.set_string("Settings", "old");
    prefs.save();
    // A save that died before its rename leaves only a temporary file beside the real one.
    const auto stray = data_dir() / (engine::temporary_prefix(prefs_path()) + "99-0");
    // The half-written text must not be taken for the preferences, and its name carries the
    // temporary prefix by which the start finds and removes it.
    write_raw(stray, "{\"Settings\": \"new");
    restart_player();
    EXPECT_EQ(engine::Application::preferences().get_string("Settings"), "old");
    EXPECT_FALSE(std::filesystem::exists(stray));
}

TEST_F(PersistenceTest, AtomicWriteReplacesWholeAndReportsFailure) {
    const auto path = data_dir() / "data.tevrin";
    engine::write_file_atomically(path, "first");
    engine::write_file_atomically(path, "second, longer");
    EXPECT_EQ(engine::read_file(path), "second, longer");
    EXPECT_FALSE(engine::read_file(data_dir() / "absent").has_value());
    // A folder in the way of the target: the write fails and leaves no temporary behind.
    std::filesystem::create_directories(data_dir() / "blocked" / "x");
    // A file cannot be renamed over a directory, so the write fails at its last step, when the
    // temporary file already exists and has to be cleaned up.
    EXPECT_THROW(engine::write_file_atomically(data_dir() / "blocked", "text"), std::system_error);
    for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// The names in the data directory that start with "prefs.json.unreadable-".
std::vector<std::string> kept_copies(const test_support::TempDir& dir) {
    return dir.names_starting_with("prefs.json.unreadable-");
}

// A file that does not read is kept beside itself once, at the first save, which would otherwise lose it.
TEST_F(PersistenceTest, UnreadablePreferencesAreKeptBesideThemBeforeTheFirstSave) {
    struct Case {
        std::string text;
        // The words the warning must give in brackets.
        std::string reason;
    };
    // Most of these contain a Settings entry, yet none of it may be used. The NUL is added as a
    // char because a literal converted to a string would end there. The 20 nested arrays pass the
    // limit of 16 levels, and kMaxFileBytes characters plus the JSON around them pass the size
    // limit.
    const Case cases[] = {
        {"{\"Settings\": \"tor", "it is not JSON"},
        {"[1,2]", "it is not a JSON object"},
        {std::string("{\"Settings\":\"x\"}") + '\0' + "rest", "it holds a NUL byte"},
        // Larger or deeper than any file the client writes: refused before a document is built.
        {"{\"Settings\":\"x\",\"a\":" + std::string(20, '[') + std::string(20, ']') + "}",
         "it nests deeper than 16 levels"},
        {"{\"Settings\":\"" + std::string(engine::Preferences::kMaxFileBytes, 'x') + "\"}",
         "it is larger than 1048576 bytes"}};
    for (const auto& [text, reason] : cases) {
        // Copies from the previous case are removed, so the count below belongs to this case
        // alone.
        for (const auto& name : kept_copies(data_dir_)) {
            std::filesystem::remove(data_dir() / name);
        }
        write_raw(prefs_path(), text);
        restart_player();
        auto& prefs = engine::Application::preferences();
        EXPECT_FALSE(prefs.has_key("Settings"));
        EXPECT_TRUE(kept_copies(data_dir_).empty()) << "loading writes nothing";
        prefs.set_string("Settings", "new");
        prefs.save();
        // By now the file is the readable one just written, so a second save must not add another
        // copy.
        prefs.save();
        const auto copies = kept_copies(data_dir_);
        ASSERT_EQ(copies.size(), 1u) << text;
        // The copy has to match in full, including what follows the NUL byte.
        EXPECT_EQ(engine::read_file(data_dir() / copies[0]), text);
        EXPECT_TRUE(log_.contains(engine::LogLevel::Warning,
                                  "[Preferences]: " + prefs_path().string() + " cannot be read (" + reason +
                                      "); it is kept as " + (data_dir() / copies[0]).string() +
                                      " before it is replaced"));
        restart_player();
        EXPECT_EQ(engine::Application::preferences().get_string("Settings"), "new");
    }
    // Readable and empty files keep nothing.
    for (const auto& name : kept_copies(data_dir_)) {
        std::filesystem::remove(data_dir() / name);
    }
    // An empty file has nothing to lose and {} reads normally, so a save replaces both without a
    // copy.
    for (const char* text : {"", "{}"}) {
        write_raw(prefs_path(), text);
        restart_player();
        engine::Application::preferences().save();
        EXPECT_TRUE(kept_copies(data_dir_).empty()) << text;
    }
}

// When the copy cannot be written (a file size limit here, as a full disk would), the file stays for the run.
TEST_F(PersistenceTest, UnreadablePreferencesWhoseCopyFailsAreNeverReplaced) {
    const std::string text = "{\"Settings\": \"torn";
    write_raw(prefs_path(), text);
    restart_player();
    auto& prefs = engine::Application::preferences();
    prefs.set_string("Settings", "new");
    {
        // Eight bytes are fewer than the 18 of the text, so the copy cannot be completed. The
        // limit covers this block only; the save after it must still throw, since one failed copy
        // bars replacing the file for the rest of the run.
        const test_support::FileSizeLimit full(8);
        EXPECT_THROW(prefs.save(), std::runtime_error);
    }
    EXPECT_THROW(prefs.save(), std::runtime_error);
    EXPECT_EQ(engine::read_file(prefs_path()), text);
    // The part of the copy that did fit is not left behind.
    EXPECT_TRUE(kept_copies(data_dir_).empty());
    // Two saves threw, but the failure is logged once.
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(PersistenceTest, PreferencesThatCannotBeReadAreNeverReplaced) {
    // With a directory at the path the read itself fails, so there is no content to copy and every
    // save is refused.
    std::filesystem::create_directory(prefs_path());
    restart_player();
    auto& prefs = engine::Application::preferences();
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error, "[Preferences]: cannot read " + prefs_path().string() + ": " +
                                                   std::make_error_code(std::errc::is_a_directory).message() +
                                                   "; it is left as it is in this run"));
    // Setting a value still works in memory; only the save throws.
    prefs.set_string("Settings", "new");
    EXPECT_THROW(prefs.save(), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(prefs_path()));
    EXPECT_TRUE(kept_copies(data_dir_).empty());
}

TEST_F(PersistenceTest, TemporariesOfAKeptCopyAreRemovedAtStart) {
    // This is the leftover of an interrupted copy, not of a save, so its prefix comes from the
    // copy's name and the tidying at start must cover that as well.
    const auto stray =
        data_dir() / (engine::temporary_prefix(data_dir() / "prefs.json.unreadable-1") + "7-0");
    write_raw(stray, "half");
    restart_player();
    engine::Application::preferences();
    EXPECT_FALSE(std::filesystem::exists(stray));
}

TEST_F(PersistenceTest, ApplicationFoldersAndDeviceName) {
    EXPECT_EQ(engine::Application::persistent_data_path(), data_dir());
    EXPECT_EQ(engine::Application::device_name(), "test-headset");
    EXPECT_EQ(engine::Application::streaming_assets_path(), data_dir() / "packaged");
}

// The XDG rule: a relative path in the variable is ignored; nor does HOME name a folder under wherever the
// program was started.
TEST(DefaultDataPath, FollowsAnAbsoluteXdgDataHomeThenAnAbsoluteHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        // Empty when neither variable holds an absolute path.
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/tmp/xdg-here", "/home/ann", "/tmp/xdg-here/tevrin-client"},
        {"xdg-relative", "/home/ann", "/home/ann/.local/share/tevrin-client"},
        {"", "/home/ann", "/home/ann/.local/share/tevrin-client"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tevrin-client"},
        {"/tmp/xdg-here", nullptr, "/tmp/xdg-here/tevrin-client"},
        {"xdg-relative", nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "home-relative", ""},
        {nullptr, nullptr, ""},
    };
    // Copies the value, because a later setenv may invalidate the pointer from getenv, and keeps
    // unset apart from empty.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Null removes the variable, which is not the same as setting it to an empty string; the table
    // has both.
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    // The environment is shared by the whole process, so the old values are restored after the
    // loop for the tests that follow.
    const auto old_xdg = saved("XDG_DATA_HOME");
    const auto old_home = saved("HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.xdg ? c.xdg : "unset") + ", HOME " +
                     (c.home ? c.home : "unset"));
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(engine::Application::default_data_path(), c.expected);
    }
    set("XDG_DATA_HOME", old_xdg ? old_xdg->c_str() : nullptr);
    set("HOME", old_home ? old_home->c_str() : nullptr);
}

}  // namespace
